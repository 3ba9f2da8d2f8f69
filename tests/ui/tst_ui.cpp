#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

#include "tests/support/widgets.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/icon.h"
#include "ui/messages.h"

namespace {

class CountingForm : public ui::Form {
  public:
    explicit CountingForm(OnClose onClose = OnClose::Hide)
        : ui::Form("counting", {100, 50, 400, 300}, "Counting", onClose) {}
    int shows = 0;

  protected:
    void OnShowing() override {
        ++shows;
        // Runs before the window appears.
        visibleWhileShowing = isVisible();
    }

  public:
    bool visibleWhileShowing = true;
};

}  // namespace

class TestUi : public QObject {
    Q_OBJECT

  private slots:
    void formTakesItsDesignedPlaceCaptionAndFont() {
        ui::Form form("fm9", {200, 169, 634, 310}, QStringLiteral("ZORBELIN Accueil"));
        QCOMPARE(form.objectName(), QStringLiteral("fm9"));
        QCOMPARE(form.windowTitle(), QStringLiteral("ZORBELIN Accueil"));
        QCOMPARE(form.pos(), QPoint(200, 169));
        // The designed size includes an 8-pixel frame and a 31-pixel title bar.
        QCOMPARE(form.size(), QSize(634 - 16, 310 - 39));
        QCOMPARE(form.font().pixelSize(), 13);
        QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
        QVERIFY(form.isHidden());
    }

    void formShowRunsOnlyWhenAHiddenWindowAppears() {
        CountingForm form;
        form.Show();
        QVERIFY(form.isVisible());
        QCOMPARE(form.shows, 1);
        QVERIFY(!form.visibleWhileShowing);
        form.Show();
        QCOMPARE(form.shows, 1);
        QVERIFY(form.close());
        QVERIFY(form.isHidden());
        form.Show();
        QCOMPARE(form.shows, 2);
    }

    void closingTheMainWindowClosesEveryWindow() {
        CountingForm main(ui::Form::OnClose::EndProgram);
        CountingForm level;
        main.Show();
        level.Show();
        QVERIFY(main.close());
        QVERIFY(level.isHidden());
        QVERIFY(main.isHidden());
    }

    void closingALevelWindowOnlyHidesIt() {
        CountingForm main(ui::Form::OnClose::EndProgram);
        CountingForm level;
        auto* edit = ui::AddEdit(level, {.name = "Edit1", .at = {10, 10, 50, 20}});
        main.Show();
        level.Show();
        edit->setText("kept");
        QVERIFY(level.close());
        QVERIFY(level.isHidden());
        QVERIFY(main.isVisible());
        QCOMPARE(edit->text(), QStringLiteral("kept"));
    }

    void controlsKeepTheirDesignerNamePlaceAndHint() {
        ui::Form form("f", {0, 0, 300, 200}, "f");
        const QFont big = ui::Font(ui::TimesNewRoman, 27, ui::Slant::Italic);
        ui::AddEdit(form, {.name = "Edit3",
                           .at = {240, 192, 33, 39},
                           .hint = "Ecrivez le signe qui convient",
                           .accessibleName = "signe",
                           .font = big,
                           .visible = false,
                           .tabOrder = 3});
        form.show();
        auto* edit = testing::Find<QLineEdit>(form, "Edit3");
        QCOMPARE(edit->geometry(), QRect(240, 192, 33, 39));
        QCOMPARE(edit->toolTip(), QStringLiteral("Ecrivez le signe qui convient"));
        // The hint is read out after the name.
        QCOMPARE(edit->accessibleName(), QStringLiteral("signe"));
        QCOMPARE(edit->accessibleDescription(), edit->toolTip());
        QCOMPARE(edit->font().pixelSize(), 27);
        QVERIFY(edit->font().italic());
        QVERIFY(!edit->isVisible());
        QVERIFY(!testing::Type(form, "Edit3", "+"));
    }

    void tabOrderFollowsTheDesignedNumbers() {
        ui::Form form("f", {0, 0, 300, 200}, "f");
        // Added out of order, as the designer's list may be.
        for (const auto& [name, order] : {std::pair{"c", 2}, {"a", 0}, {"b", 1}}) {
            ui::AddEdit(form, {.name = name, .at = {0, 0, 10, 10}, .tabOrder = order});
        }
        QCOMPARE(testing::TabCycle(form, "a", 4), (QStringList{"a", "b", "c", "a"}));
    }

    // A window may move its controls about, and their places in the keyboard
    // order with them; a control never holds two places.
    void tabOrderCanBeRearranged() {
        ui::Form form("f", {0, 0, 300, 200}, "f");
        std::map<QString, QWidget*> edits;
        for (const auto& [name, order] : {std::pair{"first", 0}, {"sign", 1}, {"n", 2}, {"C", 3}}) {
            edits[name] =
                ui::AddEdit(form, {.name = name, .at = {0, 0, 10, 10}, .tabOrder = order});
        }
        const std::vector<QWidget*> row = {edits["sign"], edits["n"], edits["C"]};
        QCOMPARE(form.FirstInTabOrder(row), edits["sign"]);
        form.SetTabOrder(1, edits["n"]);
        form.SetTabOrder(2, edits["C"]);
        form.SetTabOrder(3, edits["sign"]);
        QCOMPARE(testing::TabCycle(form, "first", 5),
                 (QStringList{"first", "n", "C", "sign", "first"}));
        QCOMPARE(form.FirstInTabOrder(row), edits["n"]);
        QCOMPARE(form.FirstInTabOrder({}), nullptr);
    }

    void radioHandlerRunsOnlyWhenItsButtonBecomesSelected() {
        ui::Form form("f", {0, 0, 300, 200}, "f");
        int first = 0;
        int second = 0;
        ui::AddRadioButton(form, {.name = "one", .at = {0, 0, 100, 17}, .text = "one"},
                           [&] { ++first; });
        ui::AddRadioButton(form, {.name = "two", .at = {0, 20, 100, 17}, .text = "two"},
                           [&] { ++second; });
        form.show();
        QVERIFY(testing::Click(form, "one"));
        QVERIFY(testing::Click(form, "one"));
        QCOMPARE(first, 1);
        QVERIFY(testing::Click(form, "two"));
        QCOMPARE(second, 1);
        QVERIFY(!testing::Find<QRadioButton>(form, "one")->isChecked());
        QVERIFY(testing::Click(form, "one"));
        QCOMPARE(first, 2);
    }

    void comboBoxTextIsTypedAndNeverAddedToTheList() {
        ui::Form form("f", {0, 0, 300, 200}, "f");
        auto* combo = ui::AddComboBox(
            form, {.name = "ComboBox1", .at = {0, 0, 49, 26}, .text = "1"}, {"1", "2", "3"});
        form.show();
        QCOMPARE(combo->currentText(), QStringLiteral("1"));
        QCOMPARE(combo->count(), 3);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "25");
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->currentText(), QStringLiteral("25"));
        QCOMPARE(combo->count(), 3);
    }

    void enterInABoxOrOnTheButtonClicksIt() {
        ui::Form form("f", {0, 0, 300, 200}, "f");
        int clicks = 0;
        auto* edit = ui::AddEdit(form, {.name = "Edit1", .at = {0, 0, 50, 20}});
        auto* button = ui::AddButton(
            form, {.name = "val1", .at = {0, 30, 50, 20}, .text = "Valider"}, [&] { ++clicks; });
        ui::SubmitOnEnter(*edit, *button);
        form.show();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicks, 2);
        button->hide();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicks, 2);
    }

    void autoSizedLabelFitsItsText() {
        ui::Form form("f", {0, 0, 600, 200}, "f");
        auto* label = ui::AddLabel(
            form,
            {.name = "consigne", .at = {79, 152, 7, 31}, .font = ui::Font(ui::TimesNewRoman, 27)});
        ui::SetAutoSizedText(*label, "(2x+3)(x-4)+(5+x)(2x+3)");
        QCOMPARE(label->pos(), QPoint(79, 152));
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        // Text that looks like markup is shown as it stands.
        ui::SetAutoSizedText(*label, "<b>x</b>");
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void fontsFallBackToTheirStandIns() {
        ui::InstallFontSubstitutes();
        const QString comic = QFontInfo(ui::FormFont()).family();
        QVERIFY2(comic == "Comic Sans MS" || comic == "Comic Neue", qPrintable(comic));
        const QString times = QFontInfo(ui::Font(ui::TimesNewRoman, 27)).family();
        QVERIFY2(times == "Times New Roman" || times == "Liberation Serif", qPrintable(times));
    }

    // The pixels the build makes of the icon are the PNG's at the window
    // icon's size, byte for byte. The PNG's colour-space tag is left behind: a
    // window icon goes to the window manager as plain ARGB, without it.
    void iconPixelsAreThoseOfThePng() {
        QFile file(QStringLiteral(ZORBELIN_ICON_PIXELS));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage image = ui::ImageFromPixels(file.readAll());
        const QImage png = QImage(QStringLiteral(ZORBELIN_ICON_PNG))
                               .scaled(ZORBELIN_ICON_SIDE, ZORBELIN_ICON_SIDE,
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.size(), QSize(64, 64));
        QCOMPARE(image.format(), png.format());
        for (int y = 0; y < png.height(); ++y) {
            const QByteArrayView line(png.constScanLine(y), png.width() * 4);
            QCOMPARE(QByteArrayView(image.constScanLine(y), image.width() * 4), line);
        }
    }

    void iconPixelsCutShortOrTooLongGiveNoImage_data() {
        QTest::addColumn<QByteArray>("pixels");
        const auto header = [](std::uint32_t width, std::uint32_t height) {
            const std::uint32_t size[2] = {width, height};
            return QByteArray(reinterpret_cast<const char*>(size), sizeof size);
        };
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("half a size") << QByteArray(4, '\x02');
        QTest::newRow("a size, no pixels") << header(2, 2);
        QTest::newRow("one byte short") << header(2, 2) + QByteArray(15, '\xff');
        QTest::newRow("one byte too many") << header(2, 2) + QByteArray(17, '\xff');
        QTest::newRow("no width") << header(0, 2);
        QTest::newRow("a size past any icon") << header(65536, 65536);
    }
    void iconPixelsCutShortOrTooLongGiveNoImage() {
        QFETCH(QByteArray, pixels);
        QVERIFY(ui::ImageFromPixels(pixels).isNull());
        const std::uint32_t size[2] = {2, 1};
        QByteArray whole(reinterpret_cast<const char*>(size), sizeof size);
        whole += QByteArray(8, '\xff');
        QCOMPARE(ui::ImageFromPixels(whole).pixel(1, 0), 0xffffffffu);
    }

    void recorderKeepsTheTextsAndRestoresTheOneBefore() {
        QWidget home;
        home.setObjectName("fm");
        QWidget level;
        level.setObjectName("fm2");
        ui::MessageRecorder outer;
        ui::ShowMessage(level, "Bravo !");
        {
            ui::MessageRecorder inner;
            ui::ShowError(home, "'abc' is not a valid integer value.");
            QCOMPARE(inner.LastOwner(), QStringLiteral("fm"));
            ui::ShowMessage(level, "Erreur de signe");
            QCOMPARE(inner.LastOwner(), QStringLiteral("fm2"));
            QCOMPARE(inner.Take(), QStringList{"Erreur de signe"});
            QCOMPARE(inner.TakeErrors(), QStringList{"'abc' is not a valid integer value."});
            QCOMPARE(inner.Take(), QStringList{});
        }
        ui::ShowMessage(home, "Résultat final à revoir");
        QCOMPARE(outer.Take(), (QStringList{"Bravo !", "Résultat final à revoir"}));
        QCOMPARE(outer.TakeErrors(), QStringList{});
        QCOMPARE(outer.LastOwner(), QStringLiteral("fm"));
    }

    // The boxes the pupil meets: captioned, plain text, in the program's
    // font, wide enough for their caption, modal, and centred on the window
    // that asks, whose child they are.
    void boxesAreModalPlainAndCentredOnTheirWindow_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("a short message") << false << "Bravo !";
        QTest::newRow("an error with markup") << true << "'<b>1</b>' is not a valid integer value.";
    }
    void boxesAreModalPlainAndCentredOnTheirWindow() {
        QFETCH(bool, error);
        QFETCH(QString, text);
        ui::Form owner("fm2", {192, 114, 696, 480}, "ZORBELIN Niveau 4");
        owner.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        struct Seen {
            QString caption, text, family;
            Qt::TextFormat format = Qt::AutoText;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QWidget* parent = nullptr;
            bool modal = false;
            int width = 0;
            QPoint centre;
        } seen;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = {box->windowTitle(), box->text(),  QFontInfo(box->font()).family(),
                    box->textFormat(),  box->icon(),  box->parentWidget(),
                    box->isModal(),     box->width(), box->geometry().center()};
            box->button(QMessageBox::Ok)->click();
        });
        const std::string utf8 = text.toStdString();
        error ? ui::ShowError(owner, utf8) : ui::ShowMessage(owner, utf8);
        QCOMPARE(seen.caption, QStringLiteral("ZORBELIN"));
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
        QCOMPARE(seen.family, QFontInfo(ui::FormFont()).family());
        QCOMPARE(seen.parent, &owner);
        QVERIFY(seen.modal);
        QVERIFY2(seen.width >= 280, qPrintable(QString::number(seen.width)));
        const QPoint offset = seen.centre - owner.geometry().center();
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    }

    // What the program does not place itself, a context menu or a drop-down
    // list, is drawn in the form font too. The application's font is put back
    // after, for the tests that follow.
    void popupsTakeTheProgramFont() {
        const auto restore =
            qScopeGuard([font = QApplication::font()] { QApplication::setFont(font); });
        ui::InstallProgramFonts();
        QLineEdit box;
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QComboBox combo;
        combo.addItems({"1", "2"});
        for (const QWidget* popup :
             std::initializer_list<const QWidget*>{menu.get(), combo.view()}) {
            QCOMPARE(QFontInfo(popup->font()).family(), QFontInfo(ui::FormFont()).family());
            QCOMPARE(popup->font().pixelSize(), 13);
        }
    }
};

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
