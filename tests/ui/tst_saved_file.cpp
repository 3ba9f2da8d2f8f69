// A teacher's file whose writing fails part way: the earlier file stays as it
// was, nothing is left beside it, and the teacher is told.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "ui/saved_file.h"

class TestSavedFile : public QObject {
    Q_OBJECT

  private slots:
    void aFailedWriteKeepsTheEarlierFile_data() {
        QTest::addColumn<QByteArray>("written");  // before the writer gives up
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a file") << QByteArray(1 << 16, 'y');
    }
    void aFailedWriteKeepsTheEarlierFile() {
        QFETCH(QByteArray, written);
        const QTemporaryDir folder;
        const QString path = folder.filePath("fiche.pdf");
        const QByteArray earlier = "la fiche d'hier";
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write(earlier), earlier.size());
        old.close();

        const std::optional<QString> problem =
            ui::SaveWhole(path, {.what = "la fiche", .example = "fiche.pdf"}, [&](QIODevice& file) {
                file.write(written);
                return false;  // as a page that cannot be drawn, or a disk that fills
            });

        QCOMPARE(problem, std::optional<QString>("Impossible d'écrire « " + path +
                                                 " » : le dossier est protégé en écriture, ou le "
                                                 "disque est plein."));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), earlier);
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"fiche.pdf"});
    }
};

QTEST_GUILESS_MAIN(TestSavedFile)
#include "tst_saved_file.moc"
