// The "Darstellung" page: its controls, the font choice and its cancel, the
// labels before and after a view's fonts are known, and the saved size.
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "model/ViewCommands.h"
#include "model/Workspace.h"
#include "platform/HttpClient.h"
#include "support/DialogPrompter.h"
#include "support/FakeWindowHost.h"
#include "support/TempDir.h"
#include "ui/pages/LayoutPage.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

// The page never reaches the central unit.
class NoHttp : public HttpClient {
public:
    // Both calls throw HttpError, so any network use by the page would surface as that error.
    std::int64_t Head(const std::string&) override { throw HttpError("no network in this test"); }
    void Get(const std::string&, const std::function<void(const char*, size_t)>&) override {
        throw HttpError("no network in this test");
    }
};

struct Env {
    Env() {
        // The start fonts are set, yet the labels show "..." until FontsChanged reports them.
        ws.DesFont = {"Tahoma", 8, 0, 0};
        ws.SkalaFont = {"Arial", 8, 0, 0};
        // Saving writes into the temporary folder, where chosenFontIsShownAndSaved reads it back.
        ws.ViewFile = dir.File("v.HSV");
        page = std::make_unique<LayoutPage>(ctx);
    }
    template <class T>
    T* Find(const char* name) {
        T* w = page->findChild<T*>(QString::fromLatin1(name));
        // qFatal stops the whole run, so a renamed control cannot slip through as a null pointer.
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // In order: the row font's name, the row font's size, the scale font's name; the scale size
    // has no label.
    QStringList Labels() {
        return {Find<QLabel>("FontNameDesLb")->text(), Find<QLabel>("FontSizeDesLb")->text(),
                Find<QLabel>("FontNameSkalaLb")->text()};
    }

    TempDir dir;
    Workspace ws;
    DialogPrompter prompter;
    FakeWindowHost host;
    NoHttp http;
    NullCentralDisplay display;
    // The empty callback means the link asks for no repaint.
    CentralLink link{ws, http, prompter, display, {}};
    WindowContext ctx{ws, prompter, link, host};
    std::unique_ptr<LayoutPage> page;
};

}  // namespace

class LayoutPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Env> env;

private slots:
    void init() { env = std::make_unique<Env>(); }
    void cleanup() { env.reset(); }

    void controlsAreNamedAndCaptioned() {
        struct Row {
            const char* Name;
            const char* Accessible;
        };
        const Row rows[] = {
            {"Label15", "Schrift Objektbezeichnung"},
            {"FontDesBt", "Schrift Objektbezeichnung wählen"},
            {"Schriftgrösse", "Grösse"},
            {"Label13", "Schrift Skala"},
            {"FontSkalaBt", "Schrift Skala wählen"},
            {"FontNameDesLb", "..."},
            {"FontSizeDesLb", "..."},
            {"FontNameSkalaLb", "..."},
        };
        for (const Row& r : rows) {
            QWidget* w = env->page->findChild<QWidget*>(QString::fromUtf8(r.Name));
            QVERIFY2(w, r.Name);
            QCOMPARE(w->accessibleName(), QString::fromUtf8(r.Accessible));
            if (auto* sb = qobject_cast<QToolButton*>(w)) {
                QCOMPARE(sb->toolTip(), w->accessibleName());
                QVERIFY(!sb->icon().isNull());
            }
        }
        auto* name = env->Find<QLabel>("FontNameDesLb");
        // Equal minimum and maximum fix the name label at 86 pixels, so a long font name cannot
        // widen the layout.
        QCOMPARE(name->minimumWidth(), 86);
        QCOMPARE(name->maximumWidth(), 86);
    }

    void labelsWaitForAViewsFonts() {
        env->page->Refill();
        // Refill alone leaves "..." because no view's fonts are known yet.
        QCOMPARE(env->Labels(), (QStringList{"...", "...", "..."}));

        env->ws.DesFont = {"Courier New", 11, 0, 0};
        // After FontsChanged the labels show the workspace fonts; the scale still shows Arial from
        // the constructor.
        env->page->FontsChanged();
        QCOMPARE(env->Labels(), (QStringList{"Courier New", "11", "Arial"}));

        env->ws.SkalaFont.Name = "Verdana";
        // Once fonts are known, Refill copies the changed scale name straight in.
        env->page->Refill();
        QCOMPARE(env->Labels(), (QStringList{"Courier New", "11", "Verdana"}));
    }

    void chosenFontIsShownAndSaved() {
        // The font dialog will be answered with bold Arial 20.
        env->prompter.FontAnswers.push_back(TFont{"Arial", 20, fsBold, 0});

        QTest::mouseClick(env->Find<QToolButton>("FontDesBt"), Qt::LeftButton);

        QCOMPARE(env->prompter.FontsOffered.size(), size_t{1});
        // The dialog is offered the current row font, Tahoma from the constructor.
        QCOMPARE(env->prompter.FontsOffered[0].Name, std::string("Tahoma"));
        // The scale font was not chosen: its label still waits.
        QCOMPARE(env->Labels(), (QStringList{"Arial", "20", "..."}));
        QVERIFY(env->ws.RedrawNeeded);
        // A font change needs only a redraw, not a reload of data.
        QVERIFY(!env->ws.ReloadNeeded && !env->ws.ViewChanged && !env->ws.FileChoice);

        // SaveMpClick writes the view file; the saved block carries the chosen name, size and the
        // style value 1 that the bold font gives.
        QVERIFY(SaveMpClick(env->ws, env->prompter));
        const std::string saved = ReadFile(env->ws.ViewFile);
        QVERIFY(saved.find("\r\nMFN=Arial\r\nMFS=20\r\nMFT=1\r\n") != std::string::npos);
    }

    void cancelledFontChangesNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("row labels") << "FontDesBt";
        QTest::newRow("scales") << "FontSkalaBt";
    }
    void cancelledFontChangesNothing() {
        QFETCH(QString, button);
        // Called first so the labels show names and any change would be visible.
        env->page->FontsChanged();
        const QStringList before = env->Labels();
        const TFont des = env->ws.DesFont;
        const TFont skala = env->ws.SkalaFont;
        // nullopt answers the font dialog as cancelled.
        env->prompter.FontAnswers.push_back(std::nullopt);

        QTest::mouseClick(env->Find<QToolButton>(qPrintable(button)), Qt::LeftButton);

        // Exactly one font dialog was shown.
        QCOMPARE(env->prompter.DialogsShown, std::vector<std::string>{"font"});
        QCOMPARE(env->Labels(), before);
        QVERIFY(env->ws.DesFont == des);
        QVERIFY(env->ws.SkalaFont == skala);
        QVERIFY(!env->ws.RedrawNeeded);
    }

    void scaleFontShowsOnlyItsName() {
        // Choosing only the scale font fills its label; both row labels keep "...".
        env->prompter.FontAnswers.push_back(TFont{"Courier New", 12, 0, 0});
        QTest::mouseClick(env->Find<QToolButton>("FontSkalaBt"), Qt::LeftButton);
        QCOMPARE(env->Labels(), (QStringList{"...", "...", "Courier New"}));
        QCOMPARE(env->ws.SkalaFont.Size, 12);
    }
};

QTEST_MAIN(LayoutPageTest)

#include "LayoutPageTest.moc"
