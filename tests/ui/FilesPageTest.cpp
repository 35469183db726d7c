// The "Dateien" page against a real stand-in central unit: the controls and
// their names, the type choice, the address tidying, the refresh button's
// checks and its download, the timer settings and the file choices.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "central/CentralTypes.h"
#include "model/Workspace.h"
#include "platform/NativeHttpClient.h"
#include "platform/qt/QtText.h"
#include "support/DialogPrompter.h"
#include "support/FakeWindowHost.h"
#include "support/FindControl.h"
#include "support/StandIn.h"
#include "support/TempDir.h"
#include "ui/pages/FilesPage.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

// What the main window does as the link's display: it hands the last
// download to the page.
class PageDisplay : public CentralDisplay {
public:
    // ShowLastDownload dereferences this without a check, so Env sets it right after making the
    // page and before any download can finish.
    FilesPage* Page = nullptr;
    void ShowLastDownload(long long bytes, const std::string& when) override {
        Page->ShowLastDownload(bytes, when);
    }
    // Panel messages have no target in these tests and are dropped.
    void ShowMsgPn(const std::string&) override {}
};

// A page on a fresh workspace whose view holds "A", with its PC history
// file in a temporary folder and the link pointed at the stand-in.
struct Env {
    explicit Env(const std::string& address) {
        ws.FmtSettings = FormatSettings::German();
        ws.HistObjs.Add(std::make_unique<THistObj>("A"));
        // The trailing slash lets file names be joined by plain concatenation, as the next line
        // does with kTempCentName.
        ws.DataDir = dir.Path().string() + "/";
        ws.TempCentFile = ws.DataDir + kTempCentName;
        ws.HistFile = ws.HistFileEd = dir.File("pc.hst");
        ws.IPAdrEd = address;
        // Applies type 0 as a user's choice would, which also fills the web and native paths for
        // that type (see typeChoiceFillsItsPaths).
        CentralTypeCBClick(ws, 0);
        // Caps the refresher's wait at 2000 ms, so a failing fetch ends a test quickly.
        link.Refresher().TimeoutMs = 2000;
        // The page is made last, once the workspace holds all its settings, because its
        // constructor reads them through ctx.
        page = std::make_unique<FilesPage>(ctx);
        display.Page = page.get();
    }

    template <class T>
    T* Find(const char* name) {
        return FindControl<T>(*page, name);
    }

    // Members are built in this order: the folder first, so the workspace paths can point into it,
    // and link and ctx after the objects they take; the page, held by pointer and made in the
    // body, is destroyed first.
    TempDir dir;
    Workspace ws;
    DialogPrompter prompter;
    FakeWindowHost host;
    NativeHttpClient http{2000, 2000};
    PageDisplay display;
    int repaints = 0;
    // Each repaint the link asks for is counted, so a test can check that a refresh redraws
    // exactly once.
    CentralLink link{ws, http, prompter, display, [this] { ++repaints; }};
    WindowContext ctx{ws, prompter, link, host};
    std::unique_ptr<FilesPage> page;
};

const char* const kCentralLines =
    "05.03.2024 14:07:09;A;21.5;\r\n"
    "05.03.2024 14:08:09;A;21.7;\r\n"
    "05.03.2024 14:09:09;A;21.9;\r\n";

}  // namespace

class FilesPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StandIn> server;
    std::unique_ptr<Env> env;

    // Shows the page in an active window, so focus moves as for a user.
    void Activate() {
        env->page->show();
        env->page->activateWindow();
        // Focus, and with it the leave handlers, moves only once the window is active, so the
        // checks that follow depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(env->page.get()));
    }
    // Types `text` into an edit as the user would, replacing its text.
    void TypeInto(QWidget* w, const QString& text) {
        w->setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the whole text and Delete removes it, so the typed text replaces the
        // field's content instead of adding to it.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        for (QChar c : text) {
            // Characters below 0x80 are ASCII and go out as plain key clicks; the rest take the
            // branch below.
            if (c.unicode() < 0x80) {
                QTest::keyClick(w, static_cast<char>(c.unicode()));
            } else {
                // QTest types only ASCII; other letters come as their text.
                QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), {});
                QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), {});
            }
        }
    }
    // Moving the focus to the refresh button makes the edited field lose it, which is when the
    // page takes over and tidies the typed value.
    void Leave() { env->Find<QPushButton>("RefreshFilesBt")->setFocus(Qt::TabFocusReason); }

private slots:
    void initTestCase() { server = std::make_unique<StandIn>(); }
    void init() {
        // Emptying the request log lets checks such as Requests().empty() see only this test's
        // traffic.
        server->ClearLog();
        env = std::make_unique<Env>(server->Address());
    }
    void cleanup() {
        // The Env goes first, so the page and link are gone before the served file is removed.
        env.reset();
        std::error_code ec;
        // With the served file removed, a test that writes none gets a failed download, which
        // failedRefreshLeavesTheLabels relies on.
        std::filesystem::remove(server->CentralFile(), ec);
    }

    void controlsAreNamedAndCaptioned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessible");
        // Each row is named after its control, so a failure names the control; the caption is read
        // as UTF-8 for its umlauts.
        auto row = [](const char* name, const char* accessible) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(accessible);
        };
        row("SPGFileEd", "Projektdatei");
        row("LoadSPGSB", "Projektdatei auswählen");
        row("HistFileEd", "History-Datei auf dem PC");
        row("LoadHistSB", "History-Datei auswählen");
        row("CentralGB", "externe Zentrale ( nicht relevant wenn PC als Zentrale benutzt wird )");
        row("CentralTypeCB", "Typ der Zentrale");
        row("IPAdrEd", "IP-Adresse der Zentrale");
        row("IPPathCentEd", "Webserver-Pfad zur Historydatei auf der Zentrale");
        row("NativePathCentEd", "Pfad zur Historydatei auf der Zentrale");
        row("DownloadBytesLb", "...");
        row("DownloadTimeLb", "...");
        row("HistFileModeRG", "Aktuelle Historydatei");
        row("HistFileModeRB0", "nur beim Start PC-Datei mit Zentraldatei überschreiben");
        row("HistFileModeRB1", "im Zeitintervall PC-Datei mit Zentraldatei überschreiben");
        row("HistFileModeRB2", "nur beim Start aus Zentrale aktualisieren, Zentralendatei löschen");
        row("HistFileModeRB3",
            "im Zeitintervall aus Zentrale aktualisieren, Zentralendatei löschen");
        row("HistFileModeRB4", "PC-Modus (PC als Zentrale), Anzeige nicht aktualisieren");
        row("HistFileModeRB5",
            "PC-Modus (PC als Zentrale), Anzeige im Zeitintervall aktualisieren");
        row("AutoRefreshTimeSE", "Zeitintervall für automatische Aktualisierung");
        row("RefreshFilesBt", "Historydatei aktualisieren");
        row("FollowHistCB", "Anzeige sofort nachführen");
    }
    void controlsAreNamedAndCaptioned() {
        QFETCH(QString, name);
        QFETCH(QString, accessible);
        QWidget* w = env->page->findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), accessible);
        // A control's label leads to it.
        const auto labels = env->page->findChildren<QLabel*>();
        // Only labels whose buddy is this control are checked; a control without a label passes
        // this part.
        for (QLabel* l : labels)
            if (l->buddy() == w) QCOMPARE(l->text(), accessible);
        // A tool button must also show its caption as tooltip and have an icon.
        if (auto* sb = qobject_cast<QToolButton*>(w)) {
            QCOMPARE(sb->toolTip(), accessible);
            QVERIFY(!sb->icon().isNull());
        }
    }

    void everyControlHasAnAccessibleName() {
        // Only the listed kinds count as controls; containers and other widgets are skipped.
        for (QWidget* w : env->page->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QSpinBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                 qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w);
            // The spin box's own edit is read through the spin box.
            if (!control || qobject_cast<QSpinBox*>(w->parentWidget())) continue;
            // The class name in the failure message points to the unnamed control.
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->metaObject()->className()));
        }
    }

    void listsAndRangesAreAsDesigned() {
        auto* type = env->Find<QComboBox>("CentralTypeCB");
        QStringList items;
        for (int i = 0; i < type->count(); ++i) items << type->itemText(i);
        // The last entry is empty; choosing it gives the same paths as QZ-Box (see
        // typeChoiceFillsItsPaths_data).
        QCOMPARE(items, (QStringList{"CCU3 - USB-Stick", "CCU2 - SD-Karte", "CCU - USB-Stick",
                                     "QZ-Box", ""}));
        auto* se = env->Find<QSpinBox>("AutoRefreshTimeSE");
        QCOMPARE(se->minimum(), 1);
        // As far as the timer holds: 35791 minutes in a signed 32-bit count
        // of milliseconds.
        QCOMPARE(se->maximum(), 35791);
        QCOMPARE(env->Find<QPushButton>("RefreshFilesBt")->text(),
                 QString::fromUtf8("Historydatei &aktualisieren"));
        // Masking with AlignRight checks only the horizontal part, whatever vertical alignment the
        // label has.
        QCOMPARE(env->Find<QLabel>("DownloadBytesLb")->alignment() & Qt::AlignRight,
                 Qt::AlignRight);
    }

    void typeChoiceFillsItsPaths_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("native");
        QTest::newRow("CCU3") << 0 << "/addons/zentrovik/SDlogs/history.hst"
                              << "/media/usb0/history.hst";
        QTest::newRow("CCU2") << 1 << "/addons/merovantix/SDlogs/history.hst"
                              << "/media/sd-mmcblk0/history.hst";
        QTest::newRow("CCU") << 2 << "/addons/merovantix/logs/history.hst"
                             << "/var/datadisk/history.hst";
        QTest::newRow("QZ-Box") << 3 << "/logs/history.hst"
                                << "/usr/datadisk/flashdrive/history.hst";
        // Index 4 is the empty entry; it yields the QZ-Box paths.
        QTest::newRow("empty") << 4 << "/logs/history.hst"
                               << "/usr/datadisk/flashdrive/history.hst";
    }
    void typeChoiceFillsItsPaths() {
        QFETCH(int, index);
        QFETCH(QString, web);
        QFETCH(QString, native);
        Activate();
        auto* web_ = env->Find<QLineEdit>("IPPathCentEd");
        auto* native_ = env->Find<QLineEdit>("NativePathCentEd");
        // Paths are typed by hand first, so the checks below show that choosing a type overwrites
        // them; the compare confirms that typing alone already reaches the workspace.
        TypeInto(web_, "/von/hand.hst");
        TypeInto(native_, "/auch/von/hand.hst");
        QCOMPARE(QString::fromStdString(env->ws.IPPathCentEd), QString("/von/hand.hst"));

        auto* type = env->Find<QComboBox>("CentralTypeCB");
        type->setFocus();
        type->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand to run the page's handler.
        emit type->activated(index);

        QCOMPARE(web_->text(), web);
        QCOMPARE(native_->text(), native);
        QCOMPARE(QString::fromStdString(env->ws.IPPathCentEd), web);
        QCOMPARE(QString::fromStdString(env->ws.NativePathCentEd), native);
        // The chosen index is stored as the central type, 4 included for the empty entry.
        QCOMPARE(env->ws.CentralType, index);
    }

    void refillShowsTheWorkspaceAndKeepsStoredPaths() {
        Workspace& ws = env->ws;
        // Values are set straight in the workspace, past the page, to see that Refill copies each
        // into its control.
        ws.CentralType = 1;
        ws.IPPathCentEd = "/eigen/pfad.hst";
        ws.IPAdrEd = "192.168.0.7";
        // A path with non-ASCII letters checks that the UTF-8 text survives into the edit
        // unchanged.
        ws.SPGFileEd = "/daten/Dvořák/Küche.SPG";
        ws.RefreshMode = 3;
        ws.AutoRefreshMins = 15;

        env->page->Refill();

        QCOMPARE(env->Find<QComboBox>("CentralTypeCB")->currentIndex(), 1);
        QCOMPARE(env->Find<QLineEdit>("IPPathCentEd")->text(), QString("/eigen/pfad.hst"));
        QCOMPARE(env->Find<QLineEdit>("IPAdrEd")->text(), QString("192.168.0.7"));
        QCOMPARE(env->Find<QLineEdit>("SPGFileEd")->text(),
                 QString::fromUtf8("/daten/Dvořák/Küche.SPG"));
        // RefreshMode 3 selects the radio button with that number in its name.
        QVERIFY(env->Find<QRadioButton>("HistFileModeRB3")->isChecked());
        QCOMPARE(env->Find<QSpinBox>("AutoRefreshTimeSE")->value(), 15);
        QCOMPARE(env->host.Timer.IntervalMs, 0);  // restoring sets no timer
    }

    void addressIsTidiedWhenLeft() {
        Activate();
        auto* ip = env->Find<QLineEdit>("IPAdrEd");
        TypeInto(ip, "192.168.001.010");
        // The typed text reaches the workspace unchanged while the field has the focus; leading
        // zeros go only on leaving, 001 to 1 and 010 to 10.
        QCOMPARE(env->ws.IPAdrEd, std::string("192.168.001.010"));
        Leave();
        QCOMPARE(ip->text(), QString("192.168.1.10"));
        QCOMPARE(env->ws.IPAdrEd, std::string("192.168.1.10"));

        // Switching pages with the focus still in the field leaves it too.
        TypeInto(ip, "10.0.0.0");
        // Typing again with the focus still in the field, so leaving happens only through the page
        // switch below.
        TypeInto(ip, "192.168.000.001");
        // PageLeft stands for switching pages; it tidies the address as leaving the field does,
        // 000 to 0 and 001 to 1.
        env->page->PageLeft();
        QCOMPARE(ip->text(), QString("192.168.0.1"));
    }

    void fileFieldsShowTheFileInUse_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("project") << "SPGFileEd";
        QTest::newRow("history") << "HistFileEd";
    }
    // A typed path takes effect when the field is left, if it names a file;
    // otherwise the field goes back to the file in use.
    void fileFieldsShowTheFileInUse() {
        QFETCH(QString, field);
        // One body serves both fields; the references below pick the project or the history
        // strings, so the checks read the workspace directly.
        const bool project = field == "SPGFileEd";
        Workspace& ws = env->ws;
        std::string& inUse = project ? ws.SPGFile : ws.HistFile;
        std::string& shown = project ? ws.SPGFileEd : ws.HistFileEd;
        // Both strings start equal and point into the temporary folder; no file is made for them.
        inUse = shown = env->dir.File(project ? "Haus.SPG" : "pc.hst");
        env->page->Refill();
        Activate();
        auto* edit = env->Find<QLineEdit>(qPrintable(field));
        edit->setFocus(Qt::TabFocusReason);
        // Cleared so the check after the refused path proves it set no reload.
        ws.ReloadNeeded = false;

        // This file is never created, so leaving the field with its path must be refused.
        const std::string missing = env->dir.File("fehlt");
        TypeInto(edit, Utf8ToQString(missing));
        Leave();
        QCOMPARE(edit->text(), Utf8ToQString(inUse));
        QCOMPARE(shown, inUse);
        // Exactly one text was shown, naming the refused path.
        QCOMPARE(env->prompter.Texts(),
                 std::vector<std::string>{"Datei nicht gefunden - " + missing});
        QVERIFY(!ws.ReloadNeeded);

        const std::string other = env->dir.File(project ? "Bär.SPG" : "Dvořák.hst");
        // Creates the file, so this second path names an existing file and is taken.
        WriteFile(other, "");
        edit->setFocus(Qt::TabFocusReason);
        TypeInto(edit, Utf8ToQString(other));
        Leave();
        QCOMPARE(inUse, other);
        QCOMPARE(edit->text(), Utf8ToQString(other));
        QVERIFY(ws.ReloadNeeded && ws.FileChoice);  // the next reload fetches into it
    }

    void refreshButtonChecksAddressAndPath_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("webPath");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Six characters are too short for an address, so the address check fails first and the
        // focus goes to its field.
        QTest::newRow("6 characters")
            << "1.2.34"
            << "/logs/history.hst"
            << "Keine gültige IP-Adresse, bitte geben Sie eine gültige IP-Adresse ein."
            << "IPAdrEd";
        // Tidied on leaving to 1.2.3.0, which passes: the path is checked.
        QTest::newRow("tidied to 7") << "1.2.3."
                                     << "/"
                                     << "Ungültiger Zugriffspfad auf Zentrale."
                                     << "IPPathCentEd";
    }
    void refreshButtonChecksAddressAndPath() {
        QFETCH(QString, address);
        QFETCH(QString, webPath);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Activate();
        // The path is typed before the address, so the address field is left only by the click on
        // the button.
        TypeInto(env->Find<QLineEdit>("IPPathCentEd"), webPath);
        TypeInto(env->Find<QLineEdit>("IPAdrEd"), address);

        QTest::mouseClick(env->Find<QPushButton>("RefreshFilesBt"), Qt::LeftButton);

        // Exactly one error is shown, and the focus is put on the field at fault.
        QCOMPARE(env->prompter.Messages.size(), size_t{1});
        QCOMPARE(env->prompter.Messages[0].Type, MsgType::Error);
        QCOMPARE(QString::fromStdString(env->prompter.Messages[0].Text), message);
        QCOMPARE(QApplication::focusWidget(), env->Find<QWidget>(qPrintable(focus)));
        QVERIFY(server->Requests().empty());
    }

    void refreshFetchesAndShowsTheLastDownload() {
        WriteFile(server->CentralFile(), kCentralLines);
        // The PC file holds other content, so the equality below proves the download replaced it.
        WriteFile(env->ws.HistFile, "01.01.2024 00:00:00;A;1;\r\n");
        // Mode 0's caption is overwriting the PC file with the central one, which the equality
        // below bears out.
        env->ws.RefreshMode = 0;
        env->page->Refill();

        QTest::mouseClick(env->Find<QPushButton>("RefreshFilesBt"), Qt::LeftButton);

        QVERIFY(env->prompter.Messages.empty());
        QCOMPARE(ReadFile(env->ws.HistFile), std::string(kCentralLines));
        auto* bytes = env->Find<QLabel>("DownloadBytesLb");
        auto* time = env->Find<QLabel>("DownloadTimeLb");
        // The label shows the raw byte count, 3 × 29 = 87 for kCentralLines.
        QCOMPARE(bytes->text(), QString::number(std::string(kCentralLines).size()));
        // Two digits per part, of the form 05.03.24 - 14:07:09; the time is that of the download,
        // so only the pattern is checked.
        QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d\\d - \\d\\d:\\d\\d:\\d\\d$")
                     .match(time->text())
                     .hasMatch(),
                 qPrintable(time->text()));
        // The accessible name follows the label's text, so a screen reader reads the new time.
        QCOMPARE(time->accessibleName(), time->text());
        // The chart shows the new file at once.
        QVERIFY(env->ws.HistCount > 0);
        // One repaint: the refresh reloads the chart once.
        QCOMPARE(env->repaints, 1);
    }

    // No central file is served here, since cleanup removed it and this test writes none, so the
    // download fails.
    void failedRefreshLeavesTheLabels() {
        env->ws.RefreshMode = 0;
        env->page->Refill();
        QTest::mouseClick(env->Find<QPushButton>("RefreshFilesBt"), Qt::LeftButton);
        QVERIFY(env->prompter.Messages.empty());  // a failed download is silent
        QCOMPARE(env->Find<QLabel>("DownloadBytesLb")->text(), QString("..."));
        QCOMPARE(env->Find<QLabel>("DownloadTimeLb")->text(), QString("..."));
    }

    void modeSwitchesTheTimer_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("enabled");
        // The timer is enabled for modes 1, 3 and 5 only, whose captions name a time interval.
        for (int mode = 0; mode < 6; ++mode)
            QTest::addRow("mode %d", mode) << mode << (mode == 1 || mode == 3 || mode == 5);
    }
    void modeSwitchesTheTimer() {
        QFETCH(int, mode);
        QFETCH(bool, enabled);
        env->ws.AutoRefreshMins = 3;
        // Starts from another mode so the click is a real change; for mode 0 the start is 1.
        env->ws.RefreshMode = mode == 0 ? 1 : 0;
        env->page->Refill();

        QTest::mouseClick(
            env->Find<QRadioButton>(qPrintable(QString("HistFileModeRB%1").arg(mode))),
            Qt::LeftButton);

        QCOMPARE(env->ws.RefreshMode, mode);
        QCOMPARE(env->host.Timer.Enabled, enabled);
        // The interval is set in every mode: 3 minutes × 60000 = 180000 ms.
        QCOMPARE(env->host.Timer.IntervalMs, 180000);
        QVERIFY(server->Requests().empty());  // no refresh is started
    }

    void intervalIsSetWhenLeft_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("ms");
        QTest::newRow("2") << "2" << 2 << 120000;
        // 35791 × 60000 = 2147460000, below the int maximum 2147483647.
        QTest::newRow("largest that fits") << "35791" << 35791 << 35791 * 60000;
        // A digit that would go beyond it is not taken.
        QTest::newRow("beyond is refused") << "35792" << 3579 << 3579 * 60000;
    }
    void intervalIsSetWhenLeft() {
        QFETCH(QString, typed);
        QFETCH(int, minutes);
        QFETCH(int, ms);
        env->ws.RefreshMode = 3;
        env->page->Refill();
        // The timer is marked running with interval 0, so any interval set shows, and the running
        // state can be checked as kept.
        env->host.Timer = {true, 0};
        Activate();

        // For "35792" the digits go one by one: 3579 still fits, the final 2 would make 35792 >
        // 35791 and is refused, so 3579 × 60000 ms is set.
        TypeInto(env->Find<QSpinBox>("AutoRefreshTimeSE"), typed);
        QCOMPARE(env->host.Timer.IntervalMs, 0);  // not before leaving
        Leave();

        QCOMPARE(env->ws.AutoRefreshMins, minutes);
        QCOMPARE(env->host.Timer.IntervalMs, ms);
        QVERIFY(env->host.Timer.Enabled);  // running state as it was
    }

    void historyChoiceReloadsWithAFetch() {
        WriteFile(server->CentralFile(), kCentralLines);
        env->ws.RefreshMode = 0;
        env->page->Refill();
        const std::string chosen = env->dir.File("neu.hst");
        // The prompter answers the next file dialog with this path, which does not exist yet.
        env->prompter.FileAnswers.push_back(chosen);

        QTest::mouseClick(env->Find<QToolButton>("LoadHistSB"), Qt::LeftButton);

        QCOMPARE(env->Find<QLineEdit>("HistFileEd")->text(), AnsiToQString(chosen));
        QCOMPARE(env->ws.HistFile, chosen);
        QCOMPARE(ReadFile(chosen), std::string(kCentralLines));  // fetched into it
        // The three lines of kCentralLines give HistCount 3.
        QCOMPARE(env->ws.HistCount, 3);
        QCOMPARE(env->repaints, 1);
        QVERIFY(!env->ws.FileChoice);  // the reload with fetch used it up
        QVERIFY(env->ws.ViewChanged);
        QVERIFY(env->prompter.Messages.empty());
    }

    void projectChoiceClearsTheViewOfAnotherFile_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("viewCount");
        QTest::newRow("same") << "Haus.SPG" << 1;
        QTest::newRow("other") << "Garten.SPG" << 0;
        // The same name in another letter case counts as another file, so the view is cleared.
        QTest::newRow("other letter case") << "haus.SPG" << 0;
    }
    void projectChoiceClearsTheViewOfAnotherFile() {
        QFETCH(QString, chosen);
        QFETCH(int, viewCount);
        const std::string path = env->dir.File(chosen.toStdString());
        // A project with one object, so Objects.Count() is 1 after loading it.
        WriteFile(path, "@Object Pumpe\nOD=Pumpe\nOK=N\n@Ende\n");
        // The shown project is Haus.SPG; each row's chosen path is compared with it.
        env->ws.SPGFileEd = env->dir.File("Haus.SPG");
        env->page->Refill();
        env->prompter.FileAnswers.push_back(path);

        QTest::mouseClick(env->Find<QToolButton>("LoadSPGSB"), Qt::LeftButton);

        QCOMPARE(env->Find<QLineEdit>("SPGFileEd")->text(), AnsiToQString(path));
        QCOMPARE(env->ws.HistObjs.Count(), viewCount);
        QCOMPARE(env->ws.Objects.Count(), 1);
        // The host's refill counter shows that the window was told once to refill its pages.
        QCOMPARE(env->host.Refills, 1);
        QVERIFY(env->ws.ReloadNeeded && env->ws.FileChoice && env->ws.ViewChanged);
        QCOMPARE(env->repaints, 0);  // the reload waits for the chart page
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs the slots in order.
QTEST_MAIN(FilesPageTest)
#include "FilesPageTest.moc"
