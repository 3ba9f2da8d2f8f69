// Qt's own words in French: standard buttons and context menus.

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ui/language.h"

class TestLanguage : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(ui::InstallFrench(*QCoreApplication::instance())); }

    void standardButtonsSpeakFrench() {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                 QDialogButtonBox::Yes | QDialogButtonBox::No);
        QStringList texts;
        for (const QDialogButtonBox::StandardButton b :
             {QDialogButtonBox::Cancel, QDialogButtonBox::Yes, QDialogButtonBox::No}) {
            texts << buttons.button(b)->text().remove('&');
        }
        QCOMPARE(texts, (QStringList{"Annuler", "Oui", "Non"}));
    }

    // What a right click in an answer box offers.
    void contextMenusSpeakFrench() {
        QLineEdit box;
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text().remove('&').section('\t', 0, 0);
            }
        }
        for (const char* expected : {"Annuler", "Couper", "Copier", "Coller", "Supprimer"}) {
            QVERIFY2(texts.contains(expected), qPrintable(texts.join(", ")));
        }
    }

    void numbersAreWrittenTheFrenchWay() {
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
