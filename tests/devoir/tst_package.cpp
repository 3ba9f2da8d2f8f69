// The SCORM package of an assignment: the manifest read back as XML, the page
// with the assignment written in, and the zip read back by Info-ZIP's unzip.

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <optional>

#include "devoir/package.h"
#include "tests/support/examples.h"
#include "tests/support/unzip.h"

using devoir::Assignment;

namespace {

using testing::Q;

const QString ContentPackaging = QStringLiteral("http://www.imsproject.org/xsd/imscp_rootv1p1p2");
const QString Adl = QStringLiteral("http://www.adlnet.org/xsd/adlcp_rootv1p2");

// What Moodle reads in a manifest, by namespace and name, as any XML reader
// finds it.
struct ManifestRead {
    QString error;  // the reader's, when the XML is not well formed
    QString encoding;
    QString identifier;
    QString schema;
    QString schemaVersion;
    QString defaultOrganization;
    QStringList organizations;
    QString organizationTitle;
    QStringList items;
    QString itemTitle;
    QString itemTarget;
    std::optional<QString> masteryScore;
    QStringList resources;
    QString resourceType;
    QString scormType;
    QString resourceHref;
    QStringList files;
};

ManifestRead ReadManifest(const std::string& xml) {
    ManifestRead read;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    QStringList open;  // the elements of the content-packaging namespace we are in
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartDocument) {
            read.encoding = reader.documentEncoding().toString();
        }
        if (token == QXmlStreamReader::EndElement) {
            open.removeLast();
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString parent = open.isEmpty() ? QString() : open.last();
        if (reader.namespaceUri() == Adl && name == u"masteryscore") {
            read.masteryScore = reader.readElementText();
            continue;
        }
        if (reader.namespaceUri() != ContentPackaging) {
            read.error = QStringLiteral("unexpected element ") + reader.qualifiedName().toString();
            break;
        }
        if (name == u"title" || name == u"schema" || name == u"schemaversion") {
            const QString text = reader.readElementText();
            if (name == u"schema") {
                read.schema = text;
            } else if (name == u"schemaversion") {
                read.schemaVersion = text;
            } else if (parent == u"organization") {
                read.organizationTitle = text;
            } else if (parent == u"item") {
                read.itemTitle = text;
            }
            continue;
        }
        open.append(name);
        if (name == u"manifest") {
            read.identifier = attributes.value(QLatin1String("identifier")).toString();
        } else if (name == u"organizations") {
            read.defaultOrganization = attributes.value(QLatin1String("default")).toString();
        } else if (name == u"organization") {
            read.organizations.append(attributes.value(QLatin1String("identifier")).toString());
        } else if (name == u"item") {
            read.items.append(attributes.value(QLatin1String("identifier")).toString());
            read.itemTarget = attributes.value(QLatin1String("identifierref")).toString();
        } else if (name == u"resource") {
            read.resources.append(attributes.value(QLatin1String("identifier")).toString());
            read.resourceType = attributes.value(QLatin1String("type")).toString();
            read.scormType = attributes.value(Adl, QStringLiteral("scormtype")).toString();
            read.resourceHref = attributes.value(QLatin1String("href")).toString();
        } else if (name == u"file") {
            read.files.append(attributes.value(QLatin1String("href")).toString());
        }
    }
    if (reader.hasError()) {
        read.error = reader.errorString();
    }
    return read;
}

const Assignment ThirdFormB{
    .sheet = {.levels = {2, 3, 4, 5, 6}, .count = 12, .seed = 7, .title = "Factorisation, 3e B"},
    .passMark = 70};

Assignment Titled(std::string title) {
    Assignment assignment = ThirdFormB;
    assignment.sheet.title = std::move(title);
    return assignment;
}

std::vector<devoir::ZipEntry> Entries(const QStringList& names, const QByteArrayList& contents) {
    std::vector<devoir::ZipEntry> entries;
    for (qsizetype i = 0; i < names.size(); ++i) {
        entries.push_back({.name = names[i].toStdString(), .bytes = contents[i].toStdString()});
    }
    return entries;
}

// Writes the archive to a file of its own and reads it back with unzip.
testing::Unzipped UnzipBytes(const std::string& archive) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("paquet.zip")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(archive.data(), static_cast<qint64>(archive.size())) !=
            static_cast<qint64>(archive.size())) {
        return {.problem = QStringLiteral("cannot write ") + file.fileName()};
    }
    file.close();
    return testing::Unzip(file.fileName());
}

// A page the size of the browser edition's, with every byte value in it.
QByteArray LargePage() {
    QByteArray page("<!doctype html><head>");
    page += QByteArray::fromStdString(std::string(devoir::PageMark));
    for (int i = 0; page.size() < 140000; ++i) {
        page += static_cast<char>(i % 256);
    }
    return page;
}

}  // namespace

class TestPackage : public QObject {
    Q_OBJECT

  private slots:
    // The title as the teacher typed it, whatever it holds, is what an XML
    // reader finds in the item and the organisation; the manifest stays
    // well formed whatever bytes it is given.
    void manifestShowsTheTitle_data() {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char* name, const QByteArray& title, const QString& shown) {
            QTest::newRow(name) << title << shown;
        };
        row("plain", "Factorisation, 3e B", "Factorisation, 3e B");
        row("ampersand", "Maths & physique &amp;", "Maths & physique &amp;");
        row("quotes", "\"Révisions\" d'hiver", "\"Révisions\" d'hiver");
        row("angle brackets closing the tag", "</title><b>x</b> > 0", "</title><b>x</b> > 0");
        row("accents", "Élèves de 4e : révisions à la maison",
            "Élèves de 4e : révisions à la maison");
        row("non-Latin", "数学 · Μαθηματικά · الرياضيات · 🧮",
            "数学 · Μαθηματικά · الرياضيات · 🧮");
        row("80 characters", QString(80, u'é').toUtf8(), QString(80, u'é'));
        row("XML's markup characters alone", "<>&\"'", "<>&\"'");
        row("empty: what the exercises are", "", "Factorisation, niveaux 2 à 6");
        row("blanks only: what the exercises are", "   ", "Factorisation, niveaux 2 à 6");
        row("bytes that are not UTF-8",
            "a\xff"
            "b\xc3",
            QStringLiteral("a\uFFFDb\uFFFD"));
        row("a character XML cannot hold", "a\xef\xbf\xbe", QStringLiteral("a\uFFFD"));
    }
    void manifestShowsTheTitle() {
        QFETCH(QByteArray, title);
        QFETCH(QString, shown);
        const ManifestRead read = ReadManifest(devoir::Manifest(Titled(title.toStdString())));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.encoding, QStringLiteral("UTF-8"));
        QCOMPARE(read.itemTitle, shown);
        QCOMPARE(read.organizationTitle, shown);
    }

    // One organisation, the default, with one item that plays the one
    // resource: the page, a SCO, the only file.
    void oneItemPlaysThePage() {
        const ManifestRead read = ReadManifest(devoir::Manifest(ThirdFormB));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.schema, QStringLiteral("ADL SCORM"));
        QCOMPARE(read.schemaVersion, QStringLiteral("1.2"));
        QCOMPARE(read.organizations.size(), 1);
        QCOMPARE(read.defaultOrganization, read.organizations.first());
        QCOMPARE(read.items.size(), 1);
        QCOMPARE(read.resources.size(), 1);
        QCOMPARE(read.itemTarget, read.resources.first());
        QCOMPARE(read.resourceType, QStringLiteral("webcontent"));
        QCOMPARE(read.scormType, QStringLiteral("sco"));
        QCOMPARE(read.resourceHref, QStringLiteral("index.html"));
        QCOMPARE(read.files, QStringList{QStringLiteral("index.html")});
    }

    void masteryScoreOnlyWithAPassMark_data() {
        QTest::addColumn<int>("passMark");  // -1: none
        QTest::addColumn<QString>("score");
        QTest::newRow("none") << -1 << QString();
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("70") << 70 << "70";
        QTest::newRow("100") << 100 << "100";
    }
    void masteryScoreOnlyWithAPassMark() {
        QFETCH(int, passMark);
        QFETCH(QString, score);
        Assignment assignment = ThirdFormB;
        assignment.passMark = passMark < 0 ? std::nullopt : std::optional<int>(passMark);
        const ManifestRead read = ReadManifest(devoir::Manifest(assignment));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.masteryScore.has_value(), passMark >= 0);
        QCOMPARE(read.masteryScore.value_or(QString()), score);
    }

    // Moodle tells packages apart by the manifest's identifier: the same
    // assignment keeps it, any other field changed gives another, and each is
    // an XML name, as the schema's ID type asks.
    void identifierIsTheAssignments() {
        const auto identifier = [](const Assignment& assignment) {
            return ReadManifest(devoir::Manifest(assignment)).identifier;
        };
        const auto changed = [](const auto& change) {
            Assignment assignment = ThirdFormB;
            change(assignment);
            return assignment;
        };
        const QList<Assignment> others = {
            changed([](Assignment& a) {
                a.sheet.levels = {2, 3, 4, 5};
            }),
            changed([](Assignment& a) { a.sheet.count = 13; }),
            changed([](Assignment& a) { a.sheet.seed = 8; }),
            changed([](Assignment& a) { a.sheet.title = "Factorisation, 3e C"; }),
            changed([](Assignment& a) { a.passMark = 71; }),
            changed([](Assignment& a) { a.passMark = std::nullopt; }),
        };
        static const QRegularExpression xmlName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
        QStringList seen = {identifier(ThirdFormB)};
        QCOMPARE(identifier(Assignment(ThirdFormB)), seen.first());
        for (const Assignment& other : others) {
            const QString id = identifier(other);
            QVERIFY2(!seen.contains(id), qPrintable(id));
            seen.append(id);
        }
        for (const QString& id : seen) {
            QVERIFY2(xmlName.match(id).hasMatch(), qPrintable(id));
        }
    }

    // The page's mark gets the link's query, written so that an HTML reader
    // gives the query back; a page without exactly one mark is not the
    // browser edition's.
    void pageWithTheAssignment_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("filled");
        const QByteArray mark = QByteArray::fromStdString(std::string(devoir::PageMark));
        QTest::newRow("the mark inside a page")
            << "<!doctype html>\n<head>\n" + mark + "\n<title>ZORBELIN</title>\n"
            << true;
        QTest::newRow("the mark alone") << mark << true;
        QTest::newRow("the mark at the end") << "<head>" + mark << true;
        QTest::newRow("no mark") << QByteArray("<!doctype html><head></head>") << false;
        QTest::newRow("empty page") << QByteArray() << false;
        QTest::newRow("a mark filled already")
            << QByteArray("<meta name=\"zorbelin-devoir\" content=\"devoir&amp;nombre=3\">")
            << false;
        QTest::newRow("two marks") << mark + "\n" + mark << false;
    }
    void pageWithTheAssignment() {
        QFETCH(QByteArray, page);
        QFETCH(bool, filled);
        const Assignment assignment = Titled("L'été & <3e B> \"ok\"");
        const std::optional<std::string> written =
            devoir::PageWith(assignment, std::string_view(page.constData(), page.size()));
        QCOMPARE(written.has_value(), filled);
        if (!filled) {
            return;
        }
        const QByteArray mark = QByteArray::fromStdString(std::string(devoir::PageMark));
        const QByteArray query = QByteArray::fromStdString(devoir::LinkQuery(assignment));
        const QByteArray attribute = QByteArray(query).replace("&", "&amp;");
        QByteArray expected = page;
        expected.replace(mark, "<meta name=\"zorbelin-devoir\" content=\"" + attribute + "\">");
        QCOMPARE(QByteArray::fromStdString(*written), expected);
        // Nothing in the value can end it or open a tag.
        QVERIFY(!attribute.contains('"') && !attribute.contains('<') && !attribute.contains('>'));
        QCOMPARE(attribute.count('&'), attribute.count("&amp;"));
    }

    // Info-ZIP's unzip finds the archive sound (each entry's CRC-32 checked)
    // and gives back every entry, by name and byte for byte; made again from
    // the same entries, the archive is the same to the byte.
    void zipReadsBack_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArrayList>("contents");
        QTest::newRow("manifest and a page of every byte value")
            << QStringList{"imsmanifest.xml", "index.html"}
            << QByteArrayList{QByteArray::fromStdString(devoir::Manifest(ThirdFormB)), LargePage()};
        QTest::newRow("an empty entry") << QStringList{"vide.txt"} << QByteArrayList{""};
        QTest::newRow("in a folder")
            << QStringList{"dossier/page.html", "dossier/a.txt"} << QByteArrayList{"<p>x</p>", "a"};
        QStringList names;
        QByteArrayList contents;
        for (int i = 0; i < 300; ++i) {
            names << QStringLiteral("entree-%1.txt").arg(i);
            contents << QByteArray(i, static_cast<char>(i));
        }
        QTest::newRow("300 entries") << names << contents;
    }
    void zipReadsBack() {
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        const std::string archive = devoir::Zip(Entries(names, contents));
        const testing::Unzipped read = UnzipBytes(archive);
        QCOMPARE(read.problem, QString());
        QCOMPARE(read.names, names);
        QCOMPARE(read.bytes, contents);
        QCOMPARE(devoir::Zip(Entries(names, contents)), archive);
    }

    // A byte changed in an entry is caught: the CRC-32 written is the data's.
    void aDamagedEntryIsCaught() {
        std::string archive = devoir::Zip(Entries({"page.html"}, {"<p>ZORBELIN</p>"}));
        const std::size_t at = archive.find("ZORBELIN");
        QVERIFY(at != std::string::npos);
        archive[at] = 'z';
        QVERIFY(!UnzipBytes(archive).problem.isEmpty());
    }

    void packageHoldsTheManifestThenThePage() {
        const QByteArray page = LargePage();
        const std::string_view pageView(page.constData(), page.size());
        const std::optional<std::string> package = devoir::Package(ThirdFormB, pageView);
        QVERIFY(package);
        const testing::Unzipped read = UnzipBytes(*package);
        QCOMPARE(read.problem, QString());
        QCOMPARE(read.names, (QStringList{"imsmanifest.xml", "index.html"}));
        QCOMPARE(read.bytes, (QByteArrayList{
                                 QByteArray::fromStdString(devoir::Manifest(ThirdFormB)),
                                 QByteArray::fromStdString(*devoir::PageWith(ThirdFormB, pageView)),
                             }));
        QVERIFY(!devoir::Package(ThirdFormB, "<!doctype html><head></head>"));
    }
};

QTEST_APPLESS_MAIN(TestPackage)
#include "tst_package.moc"
