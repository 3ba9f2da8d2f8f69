/*
 * Feeds argument lists to fiche::ParseArguments and checks which side of its result comes back: a
 * CommandLine holding texts, or a French message. QtTest runs a slot once per row of the slot of
 * the same name ending in _data, and QFETCH takes the row's columns by name. Arguments turns the
 * Qt strings of a row into the std::string list the parser takes, and Values turns the parsed
 * texts back into one comparable list. The kind of result is checked before std::get, which throws
 * on the other kind.
 */
#include <QTest>

#include "fiche/command_line.h"
#include "tests/support/examples.h"

using fiche::CommandLine;

namespace {

using testing::Q;
using testing::S;

// No program name goes in front: the parser reads the first item as an argument like the others,
// so a lone "fiche.pdf" is refused as a stray one.
std::vector<std::string> Arguments(const QStringList& list) {
    std::vector<std::string> arguments;
    for (const QString& argument : list) {
        arguments.push_back(S(argument));
    }
    return arguments;
}

// What the options set, in the order levels, count, seed, title, output.
QStringList Values(const CommandLine& line) {
    // The comparison is by position, so this order and the second column of
    // optionsSetTheirTexts_data must change together.
    return {Q(line.texts.levels), Q(line.texts.count), Q(line.texts.seed), Q(line.texts.title),
            Q(line.output)};
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

  private slots:
    void optionsSetTheirTexts_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("none: the defaults")
            << QStringList{} << QStringList{"1-9", "12", "", "Factorisation", "fiche.pdf"};
        QTest::newRow("every option")
            << QStringList{"--niveaux", "2-6",     "--nombre", "30",       "--graine",
                           "7",         "--titre", "3e B",     "--sortie", "/tmp/a.pdf"}
            << QStringList{"2-6", "30", "7", "3e B", "/tmp/a.pdf"};
        // The first equals sign alone splits: "--titre=a=b" gives the title "a=b". "--sortie="
        // sets an empty output, which is not the same as leaving the default fiche.pdf.
        QTest::newRow("with equals signs")
            << QStringList{"--niveaux=1,4,9", "--titre=a=b", "--sortie="}
            << QStringList{"1,4,9", "12", "", "a=b", ""};
        // Values are judged later, with the dialog's rules: anything passes here.
        QTest::newRow("values not judged yet")
            << QStringList{"--nombre", "--graine", "--titre", ""}
            << QStringList{"1-9", "--graine", "", "", "fiche.pdf"};
    }
    void optionsSetTheirTexts() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, values);
        const auto parsed = fiche::ParseArguments(Arguments(arguments));
        QVERIFY(std::holds_alternative<CommandLine>(parsed));
        QCOMPARE(Values(std::get<CommandLine>(parsed)), values);
        // A line without a help option must leave the flag down, even when it is empty.
        QVERIFY(!std::get<CommandLine>(parsed).help);
    }

    void helpWinsOverWhatFollows_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--aide") << QStringList{"--aide"};
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("after options") << QStringList{"--nombre", "3", "--aide"};
        // The same "--couleur" is an error when no help option comes before it.
        QTest::newRow("before a wrong option") << QStringList{"--help", "--couleur"};
    }
    void helpWinsOverWhatFollows() {
        QFETCH(QStringList, arguments);
        const auto parsed = fiche::ParseArguments(Arguments(arguments));
        QVERIFY(std::holds_alternative<CommandLine>(parsed));
        QVERIFY(std::get<CommandLine>(parsed).help);
    }

    void wrongArgumentsAreNamed_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option")
            << QStringList{"--couleur", "bleu"} << "Option inconnue : « --couleur ».";
        QTest::newRow("English name")
            << QStringList{"--levels", "2"} << "Option inconnue : « --levels ».";
        QTest::newRow("single dash") << QStringList{"-n", "2"} << "Option inconnue : « -n ».";
        QTest::newRow("a prefix of an option")
            << QStringList{"--niv", "2"} << "Option inconnue : « --niv ».";
        QTest::newRow("stray argument")
            << QStringList{"fiche.pdf"} << "Argument inattendu : « fiche.pdf ».";
        QTest::newRow("empty argument") << QStringList{""} << "Argument inattendu : «  ».";
        // --nombre takes "3" and no more, so "4" belongs to no option.
        QTest::newRow("an option's value twice")
            << QStringList{"--nombre", "3", "4"} << "Argument inattendu : « 4 ».";
        // A value is missing at the end of the list only; an option's name in that place is taken
        // as the value, as "--nombre --graine" shows above.
        QTest::newRow("missing value")
            << QStringList{"--nombre", "3", "--sortie"} << "L'option --sortie attend une valeur.";
        // Both spellings count as the same option.
        QTest::newRow("given twice") << QStringList{"--nombre", "3", "--nombre=4"}
                                     << "L'option --nombre est donnée deux fois.";
        QTest::newRow("another alphabet")
            << QStringList{"--数"} << QString::fromUtf8("Option inconnue : « --数 ».");
        // The two dashes and 38 letters make the forty characters kept before the ellipsis. They
        // are counted as characters, since é takes two bytes in UTF-8.
        QTest::newRow("very long, cut at forty characters")
            << QStringList{"--" + QString(100000, QChar(u'é'))}
            << "Option inconnue : « --" + QString(38, QChar(u'é')) + "… ».";
    }
    void wrongArgumentsAreNamed() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const auto parsed = fiche::ParseArguments(Arguments(arguments));
        QVERIFY(std::holds_alternative<std::string>(parsed));
        QCOMPARE(Q(std::get<std::string>(parsed)), message);
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
