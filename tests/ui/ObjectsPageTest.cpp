// The "Objekte" page's wiring: controls and their names, the handlers over
// the core, the focus rules, and composing a view from the demo project
// through to the view file. The rules themselves are tested in tests/model.
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "central/CentralDisplay.h"
#include "central/CentralLink.h"
#include "chart/VerticalScroll.h"
#include "demogen/Generator.h"
#include "model/ProjectReader.h"
#include "model/Texts.h"
#include "model/ViewFile.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/NativeHttpClient.h"
#include "support/FakeWindowHost.h"
#include "support/FindControl.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/pages/ObjectsPage.h"
#include "ui/widgets/ColorPanel.h"
#include "ui/widgets/Pictures.h"

using namespace chartlog;
using chartlog::test::FakeWindowHost;
using chartlog::test::ReadFile;
using chartlog::test::ScriptedPrompter;
using chartlog::test::TempDir;

namespace {

// Answers the colour dialog with prepared colours (none left: cancelled);
// with Fail set the dialog fails.
class ColorPrompter : public ScriptedPrompter {
public:
    // Taken from the front, one per dialog shown.
    std::vector<TColor> Colors;
    bool Fail = false;
    bool ColorDialog(TColor& c) override {
        // Recorded before the failure check, so a failing dialog still counts as shown.
        DialogsShown.push_back("color");
        if (Fail) throw std::runtime_error("Farbdialog nicht verfügbar");
        if (Colors.empty()) return false;
        c = Colors.front();
        Colors.erase(Colors.begin());
        return true;
    }
};

// The window's double; with Fail set, measuring text fails.
class MeasuringHost : public FakeWindowHost {
public:
    bool Fail = false;
    // With Fail set, adding to the view throws, since adding measures text through this call.
    int TextWidth(const TFont& font, const std::string& text) override {
        if (Fail) throw std::runtime_error("Schrift nicht verfügbar");
        return FakeWindowHost::TextWidth(font, text);
    }
};

// The page on a workspace of its own, with the window's doubles.
struct PageFixture {
    // Declaration order is construction order: Ws and Prompt before Link, Link before Ctx, Ctx
    // before Page; Page is destroyed first.
    Workspace Ws;
    ColorPrompter Prompt;
    NativeHttpClient Http;
    NullCentralDisplay Display;
    // The repaint callback does nothing.
    CentralLink Link{Ws, Http, Prompt, Display, [] {}};
    MeasuringHost Host;
    WindowContext Ctx{Ws, Prompt, Link, Host};
    ObjectsPage Page{Ctx};

    PageFixture() { Ws.FmtSettings = FormatSettings::German(); }

    template <class W>
    W* Get(const char* name) {
        return test::FindControl<W>(Page, name);
    }
    QListWidget* ObjBox() { return Get<QListWidget>("ObjBox"); }
    QListWidget* HistObjBox() { return Get<QListWidget>("HistObjBox"); }
    QComboBox* ColorCB() { return Get<QComboBox>("ColorCB"); }
    ColorPanel* ColorPn() { return Get<ColorPanel>("ColorPn"); }
    // The index follows findChildren order, which these tests take as 0 "Balken normal", 1 "Stufen
    // oben", 2 "Stufen unten".
    QRadioButton* ShowOption(int i) {
        return Get<QGroupBox>("ShowOptionsRB")->findChildren<QRadioButton*>().at(i);
    }

    // Returns a reference into the list, which owns the object; HistEnabled is set so it may be
    // added to a view unless a test clears it.
    TObj& AddProjectObject(const char* name, char kind, double maxVal = 100) {
        auto t = std::make_unique<TObj>(name);
        t->Kind = ObjKind{kind};
        t->MaxVal = maxVal;
        t->HistEnabled = true;
        TObj* p = t.get();
        Ws.Objects.Add(std::move(t));
        return *p;
    }
    THistObj& AddViewObject(const char* name, char kind = 'N') {
        auto h = std::make_unique<THistObj>(name);
        h->Kind = ObjKind{kind};
        THistObj* p = h.get();
        Ws.HistObjs.Add(std::move(h));
        return *p;
    }
    // Selects the named project objects and presses "Objekt in History übernehmen".
    void AddToView(std::initializer_list<const char*> names) {
        ObjBox()->clearSelection();
        for (const char* n : names) {
            // The index in Ws.Objects is used as the row in ObjBox, so both must list the objects
            // in the same order; an unknown name stops the run.
            int i = Ws.Objects.IndexOf(n);
            if (i < 0) qFatal("no project object %s", n);
            ObjBox()->item(i)->setSelected(true);
        }
        // click() runs the handler once with the current selection.
        Get<QToolButton>("CreateHistObjBt")->click();
    }
    // A user's click on row i of the view list.
    void ClickRow(int i) {
        QListWidget* box = HistObjBox();
        // Clicking the row's centre in the viewport goes through Qt's mouse handling, as a user's
        // click does, not through setting the selection.
        QRect r = box->visualItemRect(box->item(i));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList ViewItems() {
        QStringList s;
        for (int i = 0; i < HistObjBox()->count(); ++i) s << HistObjBox()->item(i)->text();
        return s;
    }
    int SelectedRow() {
        auto sel = HistObjBox()->selectedItems();
        // -1 when nothing is selected; the list allows a single selection, so the first is the
        // only one.
        return sel.isEmpty() ? -1 : HistObjBox()->row(sel.first());
    }
    // With one-letter names the order reads as a word, such as "BACD".
    std::string Order() {
        std::string s;
        for (const auto& o : Ws.HistObjs) s += o->Name;
        return s;
    }
};

}  // namespace

class ObjectsPageTest : public QObject {
    Q_OBJECT

private:
    // A fresh fixture per test, made in init and dropped in cleanup.
    std::unique_ptr<PageFixture> f;

private slots:
    void init() { f = std::make_unique<PageFixture>(); }
    void cleanup() { f.reset(); }

    void controlsAreNamedAndLabelled_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessible");
        const char* rows[][2] = {
            {"ObjBox", "Objekte des Projekt"},
            {"CreateHistObjBt", "Objekt in History übernehmen"},
            {"HistObjBox", "Objekte der aktuellen Ansicht"},
            {"MoveUpBt", "Nach oben"},
            {"MoveDownBt", "Nach unten"},
            {"DeleteBt", "Löschen"},
            {"ObjSettingPn", "ObjSettingPn"},
            {"ObjDescrEd", "Bezeichnung"},
            {"HeightSE", "Höhe in Pixel"},
            {"ColorPn", "Farbe"},
            {"ColorCB", "Zustand"},
            {"ColorIdxLb", "Zustand"},
            {"ShowOptionsRB", "Darstellungsoptionen"},
            {"NumPn", "Wertedarstellung"},
            {"CurMinValSE", "von"},
            {"CurMaxValSE", "bis"},
            {"PenWidthSE", "Strichstärke"},
            {"SkalaPn", "SkalaPn"},
            {"SkalaUnitsCB", "Skalaeinheit "},
            {"FontSizeSkalaCB", "Schriftgrösse"},
            {"DrawTypeCB", "grafische Darstellung"},
            {"MainObjCB", "Objektzeile für Darstellung"},
            {"MainObjLb", "Objektzeile für Darstellung"},
        };
        // Each data row is named after its control, with the caption read as UTF-8.
        for (auto& r : rows) QTest::newRow(r[0]) << QString(r[0]) << QString::fromUtf8(r[1]);
    }

    void controlsAreNamedAndLabelled() {
        QFETCH(QString, name);
        QFETCH(QString, accessible);
        QWidget* w = f->Page.findChild<QWidget*>(name);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), accessible);
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            QCOMPARE(b->toolTip(), accessible);  // a speed button's hint
            QVERIFY(!b->icon().isNull());
        }
        // Controls named after a label have that label as their buddy.
        if (!qobject_cast<QToolButton*>(w) && !qobject_cast<QLabel*>(w) &&
            !qobject_cast<QGroupBox*>(w) && accessible != name) {
            // Controls other than tool buttons, labels and group boxes, whose caption differs from
            // their name, need a label with that caption pointing at them; ObjSettingPn, captioned
            // with its own name, is skipped.
            bool labelled = false;
            for (QLabel* l : f->Page.findChildren<QLabel*>())
                labelled |= l->buddy() == w && l->text() == accessible;
            QVERIFY2(labelled, qPrintable(name));
        }
    }

    void listsAndFields() {
        auto items = [](QComboBox* c) {
            QStringList s;
            for (int i = 0; i < c->count(); ++i) s << c->itemText(i);
            return s;
        };
        QComboBox* units = f->Get<QComboBox>("SkalaUnitsCB");
        // The first entry is empty; 5 is preset.
        QCOMPARE(items(units), (QStringList{"", "1", "2", "4", "5", "10"}));
        QCOMPARE(units->currentText(), QString("5"));
        QVERIFY(units->isEditable());
        QComboBox* sizes = f->Get<QComboBox>("FontSizeSkalaCB");
        QCOMPARE(items(sizes), (QStringList{"6", "8", "10"}));
        QCOMPARE(sizes->currentText(), QString("8"));
        QComboBox* draw = f->Get<QComboBox>("DrawTypeCB");
        QCOMPARE(items(draw),
                 (QStringList{"Linear", "Wertlinie", "Wertblock unten", "Wertblock oben"}));
        QStyleOptionViewItem opt;
        opt.initFrom(draw->view());
        // Each draw-type row is 32 pixels high, the size of its picture checked below.
        QCOMPARE(draw->itemDelegate()->sizeHint(opt, draw->model()->index(0, 0)).height(), 32);
        QStringList options;
        for (int i = 0; i < 3; ++i) options << f->ShowOption(i)->text();
        QCOMPARE(options, (QStringList{"Balken normal", "Stufen oben", "Stufen unten"}));
        QCOMPARE(f->ObjBox()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(f->HistObjBox()->selectionMode(), QAbstractItemView::SingleSelection);

        // Spin fields take any whole number.
        for (const char* n : {"HeightSE", "CurMinValSE", "CurMaxValSE", "PenWidthSE"}) {
            QSpinBox* s = f->Get<QSpinBox>(n);
            QCOMPARE(s->minimum(), std::numeric_limits<int>::min());
            QCOMPARE(s->maximum(), std::numeric_limits<int>::max());
        }

        // Four different pictures of 32 x 32.
        QList<QImage> pics;
        for (int i = 0; i < 4; ++i) {
            QPixmap pm = DrawTypePicture(i);
            QCOMPARE(pm.size(), QSize(32, 32));
            pics << pm.toImage();
        }
        // Each pair is compared once: 6 comparisons for 4 pictures.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) QVERIFY(pics[i] != pics[j]);
    }

    void addingTakesTheSelectedObjects() {
        f->AddProjectObject("ZAEHLER", 'N');
        f->AddProjectObject("BETRIEBSART", 'W', 4);
        // FENSTER may not go into a view; adding it gives the MsgTable(30) warning below.
        f->AddProjectObject("FENSTER", 'U', 3).HistEnabled = false;
        f->AddViewObject("VORHER");
        f->Page.Refill();
        // A view row is selected first, so the check below shows that adding keeps it.
        f->HistObjBox()->setCurrentRow(0);
        f->Ws.ReloadNeeded = false;

        // "Stufen unten" decides for the object without a draw type only.
        QTest::mouseClick(f->ShowOption(2), Qt::LeftButton);
        f->AddToView({"ZAEHLER", "BETRIEBSART"});
        // Appended in the project list's order.
        QCOMPARE(f->ViewItems(), (QStringList{"VORHER", "BETRIEBSART", "ZAEHLER"}));
        QCOMPARE(f->Ws.HistObjs[1].DrawType, DrawStyle::BlockBelow);
        QCOMPARE(f->Ws.HistObjs[2].DrawType, DrawStyle::Linear);
        QVERIFY(f->Prompt.Messages.empty());
        QVERIFY(f->Ws.ReloadNeeded);
        QCOMPARE(f->SelectedRow(), 0);  // the selection stays
        // After adding, VScrollMax is one less than the own-row count.
        QCOMPARE(f->Ws.VScrollMax, OwnRowCount(f->Ws) - 1);
        QComboBox* main = f->Get<QComboBox>("MainObjCB");
        QCOMPARE(main->count(), 3);  // "", VORHER, ZAEHLER
        QCOMPARE(main->itemText(2), QString("ZAEHLER"));

        // One object: the warnings.
        f->AddToView({"ZAEHLER"});
        f->AddToView({"FENSTER"});
        // The first press repeats ZAEHLER, already in the view, the second takes FENSTER with
        // HistEnabled false; each gives one warning, in this order.
        QCOMPARE(f->Prompt.Texts(),
                 (std::vector<std::string>{"Dieses Objekt ist schon in der Anzeige vorhanden.",
                                           MsgTable(30)}));
        f->ObjBox()->clearSelection();
        f->Get<QToolButton>("CreateHistObjBt")->click();
        QCOMPARE(f->Prompt.Messages.back().Text, MsgTable(1));
        QCOMPARE(f->Prompt.Messages.back().Type, MsgType::Error);
    }

    void showingAStateObjectAndItsColours() {
        THistObj& s = f->AddViewObject("FENSTER", 'U');
        s.MaxVal = 4;
        // Four states, each ended by ";", fill the state combo with four items.
        s.States = "zu;gekippt;offen;defekt;";
        // Only the first state has a colour stored.
        s.Colors = "255;";
        THistObj& n = f->AddViewObject("TEMP", 'N');
        n.DrawType = DrawStyle::ValueLine;
        f->Page.Refill();

        f->ClickRow(0);
        QCOMPARE(f->Ws.CurHistObj, &s);
        QCOMPARE(f->ColorCB()->count(), 4);
        QCOMPARE(f->ColorCB()->itemText(2), QString("offen"));
        QCOMPARE(f->ColorPn()->Color(), 255);  // the first state is red
        QVERIFY(!f->Get<QGroupBox>("ShowOptionsRB")->isHidden());
        QVERIFY(f->Get<QGroupBox>("NumPn")->isHidden());
        QVERIFY(!f->ColorCB()->isHidden());

        f->ColorCB()->setCurrentIndex(2);
        f->Page.ColorCBClick();  // no colour stored for it: the panel keeps red
        QCOMPARE(f->ColorPn()->Color(), 255);
        f->Prompt.Colors = {0x00ABCD};
        QTest::mouseClick(f->ColorPn(), Qt::LeftButton);
        // A colour for state 2 fills the list up to it: state 1 gets 0, state 2 the chosen 43981
        // (0x00ABCD), and state 3 gets 0, one entry per state.
        QCOMPARE(s.Colors, std::string("255;0;") + std::to_string(0x00ABCD) + ";0;");
        QCOMPARE(f->ColorPn()->Color(), 0x00ABCD);
        QVERIFY(f->Ws.RedrawNeeded);
        f->ColorCB()->setCurrentIndex(0);
        f->Page.ColorCBClick();
        QCOMPARE(f->ColorPn()->Color(), 255);

        // "Stufen oben" hides the states; showing the numeric object next
        // changes none of its fields.
        QTest::mouseClick(f->ShowOption(1), Qt::LeftButton);
        QCOMPARE(s.DrawType, DrawStyle::BlockAbove);
        QCOMPARE(s.ShowOption, 1);
        QVERIFY(f->ColorCB()->isHidden());
        f->ClickRow(1);
        QCOMPARE(f->Ws.CurHistObj, &n);
        QCOMPARE(n.DrawType, DrawStyle::ValueLine);
        QCOMPARE(n.ShowOption, 0);
        QCOMPARE(f->Get<QComboBox>("DrawTypeCB")->currentIndex(), 1);
        QVERIFY(!f->Get<QGroupBox>("NumPn")->isHidden());
        QVERIFY(f->Get<QGroupBox>("ShowOptionsRB")->isHidden());
    }

    // A handler that fails shows the error through the Prompter (which tests
    // answer) and the page goes on; nothing reaches Qt's event loop.
    void handlerErrorsReachThePrompter_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("message");
        QTest::newRow("colour dialog")
            << "ColorPn" << QString::fromUtf8("Farbdialog nicht verfügbar");
        QTest::newRow("add to view")
            << "CreateHistObjBt" << QString::fromUtf8("Schrift nicht verfügbar");
    }
    void handlerErrorsReachThePrompter() {
        QFETCH(QString, control);
        QFETCH(QString, message);
        f->AddProjectObject("LAMPE", 'N');
        f->AddViewObject("TEMP");
        f->Page.Refill();
        // PageShown makes the first view object the edited one, so the colour panel has an object
        // to edit.
        f->Page.PageShown();
        f->ObjBox()->item(0)->setSelected(true);
        // Both doubles fail: the colour click reaches the dialog, the add reaches text measuring,
        // each with its own message.
        f->Prompt.Fail = true;
        f->Host.Fail = true;

        QWidget* w = f->Get<QWidget>(qPrintable(control));
        // The click hits the widget's centre, so the panel or button itself receives it.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());

        QCOMPARE(f->Prompt.Messages.size(), size_t{1});
        QCOMPARE(f->Prompt.Messages[0].Type, MsgType::Error);
        QCOMPARE(QString::fromStdString(f->Prompt.Messages[0].Text), message);
        // The page still works.
        f->Prompt.Fail = f->Host.Fail = false;
        // With both doubles working again, adding must succeed after the error.
        f->AddToView({"LAMPE"});
        QCOMPARE(f->ViewItems(), (QStringList{"TEMP", "LAMPE"}));
    }

    void fieldsAreWrittenWhenTheyLoseTheFocus() {
        QWidget outside;
        auto* other = new QLineEdit(&outside);
        auto* layout = new QVBoxLayout(&outside);
        // The layout makes `outside` the page's parent; the scope guard below takes it back, or
        // `outside` would delete the page that the fixture deletes too.
        layout->addWidget(&f->Page);
        layout->addWidget(other);
        // The fixture owns the page: take it back before `outside` goes.
        auto giveBack = qScopeGuard([&] { f->Page.setParent(nullptr); });
        THistObj& o = f->AddViewObject("TEMP");
        f->Page.Refill();
        outside.show();
        QVERIFY(QTest::qWaitForWindowActive(&outside));
        f->Page.PageShown();
        QCOMPARE(f->Ws.CurHistObj, &o);

        QSpinBox* height = f->Get<QSpinBox>("HeightSE");
        height->setFocus();
        // QTRY_VERIFY waits, since focus changes arrive through the event loop.
        QTRY_VERIFY(height->hasFocus());
        height->setValue(77);
        // 20 is the height the object had from its creation.
        QCOMPARE(o.Height, 20);  // not yet: the field still has the focus
        QComboBox* units = f->Get<QComboBox>("SkalaUnitsCB");
        units->setFocus();
        QTRY_VERIFY(units->hasFocus());
        // The height is written when the spin box loses the focus, and needs only a redraw.
        QCOMPARE(o.Height, 77);
        QVERIFY(f->Ws.RedrawNeeded);
        QVERIFY(!f->Ws.ReloadNeeded);

        units->setEditText("abc");
        f->Get<QLineEdit>("ObjDescrEd")->setFocus();
        QTRY_COMPARE(o.SkalaUnit, 5.0);  // no number: the fallback

        // Leaving the page's controls for the window's others.
        other->setFocus();
        // Focus leaving the page's controls for the outside edit sets the reload flag.
        QTRY_VERIFY(f->Ws.ReloadNeeded);
    }

    void movingDeletingAndDragging() {
        for (const char* n : {"A", "B", "C", "D"}) f->AddViewObject(n);
        f->Page.Refill();

        f->ClickRow(1);
        f->Get<QToolButton>("MoveUpBt")->click();
        QCOMPARE(f->Order(), std::string("BACD"));
        QCOMPARE(f->ViewItems(), (QStringList{"B", "A", "C", "D"}));
        QCOMPARE(f->SelectedRow(), 0);
        QCOMPARE(f->Ws.CurHistObj->Name, std::string("B"));
        f->Ws.ReloadNeeded = false;
        f->Get<QToolButton>("MoveUpBt")->click();  // at the top: no move, a reload all the same
        QCOMPARE(f->Order(), std::string("BACD"));
        QVERIFY(f->Ws.ReloadNeeded);
        f->ClickRow(2);
        f->Get<QToolButton>("MoveDownBt")->click();
        QCOMPARE(f->Order(), std::string("BADC"));
        // C moved from row 2 to row 3 and stays selected.
        QCOMPARE(f->SelectedRow(), 3);
        // C's description is empty, so the panel shows an empty text.
        QCOMPARE(f->Get<QLineEdit>("ObjDescrEd")->text(), QString());  // C's panel

        // Dropping below the last item moves the dragged one to the end.
        const int fh = QFontInfo(f->Page.window()->font()).pixelSize();
        f->ClickRow(0);
        f->Ws.ReloadNeeded = false;
        // fh, the window font's pixel size, measures rows; B is at row 0, and 20 font heights lies
        // below the last of four rows, so B goes to the end: BADC becomes ADCB.
        f->Page.HistObjBoxDragDrop(20 * fh);
        QCOMPARE(f->Order(), std::string("ADCB"));
        QCOMPARE(f->ViewItems(), (QStringList{"A", "D", "C", "B"}));
        QCOMPARE(f->SelectedRow(), 3);
        // A drop does not set the reload flag, unlike the move buttons.
        QVERIFY(!f->Ws.ReloadNeeded);
        // B, now at row 3 and still selected, is dropped half a font height down, onto row 0: ADCB
        // becomes BADC.
        f->Page.HistObjBoxDragDrop(fh / 2);  // onto the first row
        QCOMPARE(f->Order(), std::string("BADC"));
        // Drops are accepted only from the view list itself; the project list and a missing source
        // are refused.
        QVERIFY(f->Page.HistObjBoxDragOver(f->HistObjBox()));
        QVERIFY(!f->Page.HistObjBoxDragOver(f->ObjBox()));
        QVERIFY(!f->Page.HistObjBoxDragOver(nullptr));

        // Deleting the edited object: the next is selected, nothing is edited.
        QCOMPARE(f->Ws.CurHistObj->Name, std::string("B"));
        f->Get<QToolButton>("DeleteBt")->click();
        QCOMPARE(f->ViewItems(), (QStringList{"A", "D", "C"}));
        // B at row 0 is deleted; A, next in line, takes row 0 and is selected.
        QCOMPARE(f->SelectedRow(), 0);
        QCOMPARE(f->Ws.CurHistObj, nullptr);
        QCOMPARE(f->Ws.VScrollMax, 3);  // the own-row count itself
        f->Page.HeightSEExit();         // the panel edits nothing now
        // Both run with no edited object; no colour dialog is opened.
        f->Page.ColorPnClick();
        QVERIFY(f->Prompt.DialogsShown.empty());
        // A click on the selected item shows it again.
        f->ClickRow(0);
        QCOMPARE(f->Ws.CurHistObj->Name, std::string("A"));

        f->HistObjBox()->setCurrentRow(2);  // as with the arrow keys
        QCOMPARE(f->Ws.CurHistObj->Name, std::string("C"));
        f->Get<QToolButton>("DeleteBt")->click();
        // C was the last of three; after deleting it row 1, D, is the last and is selected.
        QCOMPARE(f->SelectedRow(), 1);  // the new last one
        QCOMPARE(f->Ws.CurHistObj, nullptr);
        f->HistObjBox()->clearSelection();
        // With nothing selected, delete shows the MsgTable(1) error and removes nothing.
        f->Get<QToolButton>("DeleteBt")->click();
        QCOMPARE(f->Prompt.Texts(), std::vector<std::string>{MsgTable(1)});
        QCOMPARE(f->ViewItems(), (QStringList{"A", "D"}));
    }

    void clearingTheViewLetsGoOfTheEditedObject() {
        f->AddViewObject("A");
        f->Page.Refill();
        f->Page.PageShown();
        QVERIFY(f->Ws.CurHistObj);
        // The calls below have no checks of their own: they must run after the view is emptied
        // without reaching the removed object.
        ClearView(f->Ws);
        f->Page.Refill();
        QCOMPARE(f->HistObjBox()->count(), 0);
        f->Page.ObjDescrEdExit();
        f->Page.ShowOptionsRBClick();
        f->Page.PageLeft();  // reads what the panel shows, writes nowhere
    }

    void leavingThePageWritesThePanelBack() {
        f->AddViewObject("T1");
        THistObj& v = f->AddViewObject("T1.ISTWERT");
        // TypeText "VAR" and MainObj "T1" make this a sub-variable of T1.
        v.TypeText = "VAR";
        v.MainObj = "T1";
        // 2.7 is no whole number, so CurMinValSE cannot show it; the check below proves leaving
        // the page does not write the shown value back.
        v.CurMinVal = 2.7;
        f->AddProjectObject("NEU", 'N');
        f->Page.Refill();
        f->Page.PageShown();
        f->ClickRow(1);
        // Index 1 is T1, after the empty first entry.
        QCOMPARE(f->Get<QComboBox>("MainObjCB")->currentIndex(), 1);

        // Adding an object refills the main-object list; T1 stays chosen.
        f->AddToView({"NEU"});
        f->Get<QLineEdit>("ObjDescrEd")->setText("Istwert");
        f->Get<QSpinBox>("HeightSE")->setValue(44);
        // Flags cleared so PageLeft's own effect shows.
        f->Ws.ReloadNeeded = f->Ws.RedrawNeeded = false;
        f->Page.PageLeft();
        QCOMPARE(v.Descr, std::string("Istwert"));
        QCOMPARE(v.Height, 44);
        QCOMPARE(v.CurMinVal, 2.7);  // untouched: the fraction stays
        QCOMPARE(v.MainObj, std::string("T1"));
        QCOMPARE(f->Ws.CurHistObj, nullptr);
        QVERIFY(f->Ws.ReloadNeeded);

        // A bad scale font size stops the write-back with the system's text.
        f->Page.PageShown();
        f->ClickRow(1);
        f->Get<QSpinBox>("HeightSE")->setValue(55);
        // "8,5" is not an integer, so its conversion throws ConvertError with the text checked
        // below.
        f->Get<QComboBox>("FontSizeSkalaCB")->setEditText("8,5");
        f->Get<QComboBox>("SkalaUnitsCB")->setEditText("2,5");
        try {
            f->Page.PageLeft();
            QFAIL("no conversion error");
        } catch (const ConvertError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString("'8,5' ist kein gültiger Integerwert"));
        }
        // The height was written before the failing conversion; the scale unit was not, and the
        // object is still the edited one.
        QCOMPARE(v.Height, 55);
        QCOMPARE(v.SkalaUnit, 0.0);
        QCOMPARE(f->Ws.CurHistObj, &v);
    }

    void composeSaveAndReopenTheDemoView() {
        TempDir dir;
        // A fixed time makes the demo files the same on every run.
        gen::WriteDemo(dir.Path().string(), EncodeDateTime(2026, 12, 12, 14, 30, 15));
        const std::string project = dir.File("Demo.SPG");
        PageFixture& p = *f;
        // Reading the demo project yields 1.
        QCOMPARE(ReadProjectFile(p.Ws, project, p.Prompt), 1);
        p.Ws.SPGFileEd = project;
        p.Ws.HistFileEd = dir.File("history.hst");
        p.Page.Refill();
        QCOMPARE(p.ObjBox()->count(), p.Ws.Objects.Count());

        QTest::mouseClick(p.ShowOption(2), Qt::LeftButton);
        // Five objects in one press; "Stufen unten" was chosen first for those without a draw
        // type.
        p.AddToView({"THERMOSTAT BAD", "THERMOSTAT BAD.ISTWERT", "FENSTER BAD",
                     "BETRIEBSART HEIZUNG", "REGENMENGE"});
        QCOMPARE(p.Ws.HistObjs.Count(), 5);
        p.Page.PageShown();

        // Sub-variable into its thermostat's row, a taller row, a state colour.
        p.ClickRow(p.Ws.HistObjs.IndexOf("THERMOSTAT BAD.ISTWERT"));
        QComboBox* main = p.Get<QComboBox>("MainObjCB");
        // The sub-variable gets THERMOSTAT BAD as main object; MainObjCBExit writes it as leaving
        // the field would.
        main->setCurrentIndex(main->findText("THERMOSTAT BAD"));
        p.Page.MainObjCBExit();
        p.ClickRow(p.Ws.HistObjs.IndexOf("BETRIEBSART HEIZUNG"));
        // State 2 of BETRIEBSART HEIZUNG gets the green chosen below.
        p.ColorCB()->setCurrentIndex(2);
        p.Prompt.Colors = {RGB(0, 128, 0)};
        p.Page.ColorPnClick();
        p.Get<QSpinBox>("HeightSE")->setValue(60);
        p.Page.HeightSEExit();
        // Moves the edited object up one row.
        p.Get<QToolButton>("MoveUpBt")->click();
        p.ClickRow(p.Ws.HistObjs.IndexOf("REGENMENGE"));
        p.Get<QToolButton>("DeleteBt")->click();
        p.Page.PageLeft();
        QVERIFY(p.Ws.ReloadNeeded);
        QVERIFY(p.Ws.RedrawNeeded);

        const std::string first = dir.File("Komponiert.HSV");
        QVERIFY(SaveViewFile(p.Ws, first));
        const std::string bytes = ReadFile(first);
        QVERIFY(bytes.find("@OBJ=BETRIEBSART HEIZUNG\r\n") != std::string::npos);
        // States 0, 1 and 3 are padded with 0; state 2 holds RGB(0, 128, 0), 128 × 256 = 32768.
        QVERIFY(bytes.find("CS=0;0;32768;0;\r\n") != std::string::npos);
        QVERIFY(bytes.find("MO=THERMOSTAT BAD\r\n") != std::string::npos);
        QVERIFY(bytes.find("REGENMENGE") == std::string::npos);

        // Clear, open again through the page's hooks, visit the page, save.
        ClearView(p.Ws);
        p.Page.Refill();
        // The hooks give the loader what the window would: text measuring through the host double,
        // project reading into the same workspace, and a refill of the main-object list once
        // loaded.
        ViewFileHooks hooks;
        hooks.TextWidth = [&](const TFont& font, const std::string& t) {
            return p.Host.TextWidth(font, t);
        };
        hooks.ReadProject = [&](const std::string& path) { ReadProjectFile(p.Ws, path, p.Prompt); };
        hooks.ViewLoaded = [&] { p.Page.FillMainObjList(); };
        QCOMPARE(LoadViewFile(p.Ws, first, hooks), 1);
        p.Page.Refill();
        // Showing and leaving the page writes its panel back, which must not change the view.
        p.Page.PageShown();
        p.Page.PageLeft();
        const std::string second = dir.File("Wieder.HSV");
        QVERIFY(SaveViewFile(p.Ws, second));
        // The second save equals the first byte for byte, so loading, a page visit and saving keep
        // the view as it was.
        QCOMPARE(ReadFile(second), bytes);
    }
};

QTEST_MAIN(ObjectsPageTest)
#include "ObjectsPageTest.moc"
