// The window as a user meets it on the demo installation: what counts as an
// unsaved change, the chart from the keyboard, what screen readers hear,
// the lists' rows, the dialogs, and help and update where the control
// program's files are missing. The prompter double answers every box.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "app/window/HelpCommand.h"
#include "app/window/MainWindow.h"
#include "app/window/ProjectMenu.h"
#include "app/window/QtTranslations.h"
#include "app/window/UpdateCommand.h"
#include "demogen/Generator.h"
#include "model/Closing.h"
#include "model/Texts.h"
#include "model/ViewCommands.h"
#include "platform/Files.h"
#include "platform/NativeHttpClient.h"
#include "platform/qt/QtText.h"
#include "support/DialogPrompter.h"
#include "support/FindControl.h"
#include "support/MemorySettingsStore.h"
#include "support/TempDir.h"
#include "support/WithModal.h"
#include "ui/QtPrompter.h"
#include "ui/dialogs/HelpDialog.h"
#include "ui/dialogs/PeriodDialog.h"
#include "ui/dialogs/TextDialog.h"
#include "ui/pages/ChartPage.h"
#include "ui/pages/LayoutPage.h"
#include "ui/pages/ObjectsPage.h"
#include "ui/pages/PaintBoxWidget.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

const TDateTime kNow = EncodeDateTime(2024, 3, 15, 12, 0, 0);

// One window on the demo view with its doubles.
struct Harness {
    MemorySettingsStore Store;
    DialogPrompter Prompter;
    NativeHttpClient Http{500, 500};
    TempDir AppDir;
    std::vector<std::string> HelpOpened;
    bool RecordHelp = true;
    std::optional<bool> UpdatesFromSystem;
    std::unique_ptr<MainWindow> W;

    void Show(const std::string& view, const std::string& project, const std::string& history) {
        Store.Keys[kProgramKey] = {{"LASTFILE", view}, {"SPGFILE", project}, {"HISTFILE", history}};
        MainWindowServices s;
        s.Store = &Store;
        s.Prompt = &Prompter;
        s.Http = &Http;
        s.AppDir = IncludeTrailingPathDelimiter(AppDir.Path().string());
        s.Formats = [] { return FormatSettings::German(); };
        s.StartProgram = [](const std::string&, const std::string&, const std::string&) {
            return true;
        };
        if (RecordHelp)
            s.OpenHelp = [this](const std::string& f) {
                HelpOpened.push_back(f);
                return true;
            };
        s.BringToFront = [](const std::string&) { return false; };
        s.UpdatesFromSystem = UpdatesFromSystem;
        W = std::make_unique<MainWindow>(std::move(s));
        W->show();
        QVERIFY(QTest::qWaitForWindowExposed(W.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!W->Ws().FirstShow, 20000);
    }
    Workspace& Ws() { return W->Ws(); }
    ChartPage& Chart() { return W->ViewPg(); }
    // A control of the chart page.
    template <class T>
    T* OnChart(const char* name) {
        return FindControl<T>(W->ViewPg(), name);
    }
    PaintBoxWidget& Box() { return *OnChart<PaintBoxWidget>("PaintBox"); }
    std::vector<std::string> Texts() const { return Prompter.Texts(); }
};

}  // namespace

class WindowUseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDir> demo_;
    std::string view_, project_, history_;

    void Show(Harness& h) { h.Show(view_, project_, history_); }

private slots:
    void initTestCase() {
        demo_ = std::make_unique<TempDir>();
        gen::WriteDemo(demo_->Path().string(), kNow);
        view_ = demo_->File("Demo.HSV");
        project_ = demo_->File("Demo.SPG");
        history_ = demo_->File("history.hst");
    }

    // Leaving the "Objekte" page changes nothing that a save would write:
    // closing asks nothing. A font chosen on "Darstellung" does: asked.
    void unsavedChangesAreExactlyWhatASaveWouldWrite() {
        {
            Harness h;
            Show(h);
            h.W->PageControl().setCurrentIndex(1);
            h.W->PageControl().setCurrentIndex(0);
            QVERIFY(h.W->close());
            QCOMPARE(h.Texts(), std::vector<std::string>{});
        }
        {
            Harness h;
            Show(h);
            h.W->PageControl().setCurrentIndex(3);
            TFont big = h.Ws().DesFont;
            big.Size = 20;
            h.Prompter.FontAnswers = {big};
            h.W->LayoutPg().FontDesBtClick();
            h.W->PageControl().setCurrentIndex(0);
            h.Prompter.Answers = {ModalResult::Cancel};
            QVERIFY(!h.W->close());
            QCOMPARE(h.Texts(), std::vector<std::string>{text::UnsavedQuestion});
        }
        {
            // A description typed on "Objekte" counts when the window is
            // closed right away, though the field never lost the focus.
            Harness h;
            Show(h);
            h.W->PageControl().setCurrentIndex(1);
            auto* descr = h.W->findChild<QLineEdit*>("ObjDescrEd");
            h.W->activateWindow();
            descr->setFocus();
            QTRY_VERIFY(descr->hasFocus());
            descr->setText(QStringLiteral("Neu benannt"));
            h.Prompter.Answers = {ModalResult::Cancel};
            QVERIFY(!h.W->close());
            QCOMPARE(h.Texts(), std::vector<std::string>{text::UnsavedQuestion});
        }
    }

    // Tab reaches the chart and its bars; the keys move, zoom, pick a row
    // and open its entries and the period dialog; Ctrl+Tab changes pages.
    void theChartFromTheKeyboard() {
        Harness h;
        Show(h);
        Workspace& ws = h.Ws();
        PaintBoxWidget& box = h.Box();
        QSet<QWidget*> chain;
        for (QWidget* w = box.nextInFocusChain(); w != &box; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) chain.insert(w);
        QVERIFY(box.focusPolicy() & Qt::TabFocus);
        QVERIFY(chain.contains(h.OnChart<QScrollBar>("VScrollBar")));
        QVERIFY(chain.contains(h.OnChart<QScrollBar>("HScrollBar")));

        h.W->activateWindow();
        box.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box.hasFocus());
        QTRY_VERIFY(box.FocusRow >= 0);
        const TDateTime start = ws.PeriodStart, span = ws.PeriodEnd - ws.PeriodStart;
        QTest::keyClick(&box, Qt::Key_Right);
        QCOMPARE(ws.PeriodStart, start + 1);
        QTest::keyClick(&box, Qt::Key_Left);
        QCOMPARE(ws.PeriodStart, start);
        QTest::keyClick(&box, Qt::Key_Minus);
        QVERIFY(ws.PeriodEnd - ws.PeriodStart > span);
        QTest::keyClick(&box, Qt::Key_Plus);
        QCOMPARE(ws.PeriodEnd - ws.PeriodStart, span);

        // Down walks the rows of their own, scrolling the last into view.
        const int first = box.FocusRow;
        QTest::keyClick(&box, Qt::Key_Down);
        QVERIFY(box.FocusRow > first);
        QCOMPARE(ws.DrawingRow(box.FocusRow), box.FocusRow);
        for (int i = 0; i < ws.HistObjs.Count(); ++i) {
            QTest::keyClick(&box, Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(!box.FocusRowRect().isEmpty());
        QVERIFY(box.FocusRowRect().bottom() < box.height());
        QTest::keyClick(&box, Qt::Key_Up);
        const THistObj& row = ws.HistObjs[box.FocusRow];
        QVERIFY(box.accessibleDescription().contains(AnsiToQString(row.Descr)));

        QString caption;
        QVERIFY(WithModal<TextDialog>([&] { QTest::keyClick(&box, Qt::Key_Return); },
                                      [&](TextDialog& d) { caption = d.windowTitle(); }));
        QCOMPARE(caption, AnsiToQString(row.Descr));
        QVERIFY(WithModal<PeriodDialog>([&] { QTest::keyClick(&box, Qt::Key_Z); },
                                        [](PeriodDialog&) {}));

        // The focus is drawn over the picture, never into it.
        h.W->activateWindow();
        box.setFocus();
        QTRY_VERIFY(box.hasFocus());
        const QImage focused = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        box.clearFocus();
        QTRY_VERIFY(!box.hasFocus());
        const QImage plain = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(focused != plain);
        QCOMPARE(plain, box.Image().convertToFormat(QImage::Format_RGB32));

        QTest::keyClick(h.W.get(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(h.W->PageControl().currentIndex(), 1);
        QTest::keyClick(h.W.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.W->PageControl().currentIndex(), 0);
    }

    // Screen readers hear what a control is, not its name in the code; the
    // zoom buttons and "Aktualisieren" explain themselves in a tooltip.
    void namesAndHints() {
        Harness h;
        Show(h);
        for (QPushButton* b :
             {h.OnChart<QPushButton>("ZoomeOut2Bt"), h.OnChart<QPushButton>("ZoomOut1Bt"),
              h.OnChart<QPushButton>("ZoomIn1Bt"), h.OnChart<QPushButton>("ZoomIn2Bt"),
              h.OnChart<QPushButton>("Refresh2Bt")})
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
        for (QWidget* w : h.W->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(h.W.get()) || w->objectName().isEmpty()) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a) continue;
            const QString name = a->text(QAccessible::Name);
            QVERIFY2(name != w->objectName(), qPrintable(name));
            QVERIFY2(!name.contains(QLatin1Char('<')), qPrintable(w->objectName()));
        }
    }

    // Rows as high as the font needs: the dots of capitals' umlauts stay
    // inside their row. A drop lands on the row under the pointer.
    void listRowsFitTheFontAndDropsHitTheRow() {
        Harness h;
        Show(h);
        h.W->PageControl().setCurrentIndex(1);
        auto* list = h.W->findChild<QListWidget*>("HistObjBox");
        auto* objects = h.W->findChild<QListWidget*>("ObjBox");
        QVERIFY(list->count() >= 4);
        // A row of "ÜÜÜÜ" shows more ink than one of "UUUU": the dots are
        // drawn, not cut at the row's edge.
        auto ink = [](QListWidget* l, QListWidgetItem* item) {
            l->scrollToItem(item);
            const QImage row = l->viewport()->grab(l->visualItemRect(item)).toImage();
            int n = 0;
            for (int y = 0; y < row.height(); ++y)
                for (int x = 0; x < row.width(); ++x) n += qGray(row.pixel(x, y)) < 128;
            return n;
        };
        for (QListWidget* l : {list, objects}) {
            auto* plain = new QListWidgetItem(QStringLiteral("UUUU"), l);
            auto* dotted = new QListWidgetItem(QStringLiteral("ÜÜÜÜ"), l);
            QVERIFY2(ink(l, dotted) > ink(l, plain), qPrintable(l->objectName()));
            delete plain;
            delete dotted;
        }
        std::vector<std::string> before;
        for (const auto& o : h.Ws().HistObjs) before.push_back(o->Name);
        list->setCurrentRow(0);
        // Dropping the first item onto the middle of the fourth row puts it
        // before that row.
        h.W->ObjectsPg().HistObjBoxDragDrop(list->visualItemRect(list->item(3)).center().y());
        QCOMPARE(h.Ws().HistObjs[2].Name, before[0]);
        QCOMPARE(h.Ws().HistObjs[0].Name, before[1]);
    }

    void dialogsSpeakGermanAndFit() {
        QVERIFY(InstallGermanQtTexts());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"),
                 QStringLiteral("Suchen in:"));

        Harness h;
        Show(h);
        QCOMPARE(h.W->windowTitle(), QStringLiteral("Demo.HSV – Dudaziz AR"));

        // The entry list widens for its longest line.
        TextDialog& text = *h.OnChart<TextDialog>("ShowTextF");
        Listing listing;
        listing.Caption = "Lang";
        listing.Lines = {std::string(40, 'x') + "  [Sehr lange Bezeichnung]"};
        text.SetListing(listing);
        QVERIFY(text.width() > 344);
        text.show();
        QVERIFY(QTest::qWaitForWindowExposed(&text));
        const int needed =
            QFontMetrics(text.ListBox->font()).horizontalAdvance(AnsiToQString(listing.Lines[0]));
        QVERIFY2(text.ListBox->viewport()->width() >= needed,
                 qPrintable(QString::number(text.ListBox->viewport()->width())));
        text.hide();

        // The period dialog: "Abbrechen"; Tab into a picker starts at the day.
        PeriodDialog& period = *h.OnChart<PeriodDialog>("SelectDurationF");
        const bool shown = WithModal<PeriodDialog>(
            [&] { period.Execute(QPoint(10, 10)); },
            [&](PeriodDialog& d) {
                QCOMPARE(d.CancelBt->text(), QStringLiteral("Abbrechen"));
                d.DateToTP->setCurrentSection(QDateTimeEdit::YearSection);
                d.activateWindow();
                d.DateFromTP->setFocus();
                QTRY_VERIFY(d.DateFromTP->hasFocus());
                QTest::keyClick(d.DateFromTP, Qt::Key_Tab);
                QTRY_VERIFY(d.DateToTP->hasFocus());
                QTRY_COMPARE(d.DateToTP->currentSection(), QDateTimeEdit::DaySection);
                const QDate was = d.DateToTP->date();
                QTest::keyClicks(d.DateToTP, QStringLiteral("05"));
                QCOMPARE(d.DateToTP->date().day(), 5);
                QCOMPARE(d.DateToTP->date().month(), was.month());
            });
        QVERIFY(shown);

        // A save says so; the title names the saved view.
        const std::string copy = demo_->File("Kopie.HSV");
        h.Prompter.FileAnswers = {copy};
        h.W->ProjectMp().SaveAsMpClick();
        QCOMPARE(h.OnChart<QLabel>("MsgPn")->text(), Utf8ToQString(text::ViewSaved(copy)));
        QCOMPARE(h.W->windowTitle(), QStringLiteral("Kopie.HSV – Dudaziz AR"));

        // A message is broken into lines before the box sees it: the box's
        // own wrapping cuts the dots of the first line's capitals.
        QtPrompter prompter(h.W.get());
        QVERIFY(WithModal<QMessageBox>(
            [&] { prompter.MessageBox(MsgType::Warning, text::UnsavedQuestion, mbYesNoCancel); },
            [](QMessageBox& b) {
                auto* label = b.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                QVERIFY(label && !label->wordWrap());
                QVERIFY(label->text().startsWith(QStringLiteral("Die letzten Änderungen")));
                QVERIFY(label->text().contains(QLatin1Char('\n')));
            }));

        // The font dialog offers no effects.
        TFont font = h.Ws().DesFont;
        QVERIFY(WithModal<QFontDialog>([&] { prompter.FontDialog(font); },
                                       [](QFontDialog& d) {
                                           for (QCheckBox* box : d.findChildren<QCheckBox*>())
                                               QVERIFY(!box->isVisibleTo(&d));
                                       }));
    }

    // Without the control program's help file the program's own opens: from
    // the build folder, or from an installation's share folder.
    void helpWithoutTheControlProgramsFile() {
        TempDir root;
        const std::string bin = IncludeTrailingPathDelimiter(root.File("bin"));
        std::set<std::string> files;
        auto exists = [&](const std::string& f) {
            return files.count(std::filesystem::weakly_canonical(ToFsPath(f)).string()) > 0;
        };
        auto add = [&](const std::string& f) {
            files.insert(std::filesystem::weakly_canonical(ToFsPath(f)).string());
        };
        QCOMPARE(HelpFileFor(bin, exists), std::string());
        add(root.File("share/chartlog/help/hilfe.html"));
        QVERIFY(QString::fromStdString(HelpFileFor(bin, exists)).endsWith("hilfe.html"));
        add(bin + "help/hilfe.html");
        QCOMPARE(HelpFileFor(bin, exists), PathJoin(bin, PathJoin("help", "hilfe.html")));
        add(bin + "DudazizAR.chm");
        QCOMPARE(HelpFileFor(bin, exists), bin + "DudazizAR.chm");

        // The build folder holds the help beside the program.
        const std::string built =
            PathJoin(ExtractFilePath(CHARTLOG_BINARY), PathJoin("help", "hilfe.html"));
        QVERIFY2(FileExists(built), built.c_str());

        // The menu opens it in a window of its own, in German.
        Harness h;
        h.RecordHelp = false;
        std::filesystem::create_directories(ToFsPath(h.AppDir.File("help")));
        std::filesystem::copy_file(ToFsPath(built), ToFsPath(h.AppDir.File("help/hilfe.html")));
        Show(h);
        h.W->HelpfileMpClick();
        auto* help = h.W->findChild<HelpDialog*>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(h.Texts(), std::vector<std::string>{});
        const QString page = help->Browser->toPlainText();
        for (const char* heading :
             {"Historyansicht", "Aktualisierungsmodi",
              "PC-Modus (PC als Zentrale), Anzeige im Zeitintervall", "Befehlszeile", "--render"})
            QVERIFY2(page.contains(QString::fromUtf8(heading)), heading);
    }

    // Where the system's packages bring the program, the update command
    // says so and leaves the program open.
    void updateFromTheSystemsPackages() {
        Harness h;
        h.UpdatesFromSystem = true;
        Show(h);
        h.W->UpdateMpClick();
        QCOMPARE(h.Texts(), std::vector<std::string>{text::UpdatesFromSystem});
        QVERIFY(h.W->isVisible());
#ifndef _WIN32
        Harness byDefault;
        Show(byDefault);
        byDefault.W->UpdateMpClick();
        QCOMPARE(byDefault.Texts(), std::vector<std::string>{text::UpdatesFromSystem});
#endif
    }
};

QTEST_MAIN(WindowUseTest)
#include "WindowUseTest.moc"
