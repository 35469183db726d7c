/*
 * Builds the objects page in three columns: the project's object list, the view's object list with
 * move and delete buttons, and a settings panel for the selected view object. Each handler reads
 * its widgets, calls the chartlog core function of the same name and redraws with the Mirror
 * methods. Those block signals, so rebuilding a list never re-enters a click handler. The selected
 * view object is held in the workspace as CurHistObj; HistObjBoxClick sets it and ShowPanel fills
 * the panel from it. Single fields reach the workspace when the focus leaves them, and leaving the
 * page writes every panel field back through ObjectsPgExit.
 */
#include "ui/pages/ObjectsPage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

#include "chart/ScrollRange.h"
#include "model/ObjectSettings.h"
#include "model/ViewComposition.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "platform/qt/QtText.h"
#include "ui/ControlNames.h"
#include "ui/widgets/ColorPanel.h"
#include "ui/widgets/DrawTypeDelegate.h"
#include "ui/widgets/InkRows.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/ViewObjectList.h"

namespace chartlog {

namespace {

// Parented to the page, so the button is owned even before a layout takes it.
QToolButton* SpeedButton(const char* name, const QString& hint, const QIcon& icon,
                         QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    b->setAutoRaise(true);
    NameSpeedButton(b, name, hint);
    return b;
}

// The full int range keeps QSpinBox's default 0 to 99 from clamping values shown from the
// workspace, such as a height of 120 or a negative minimum.
QSpinBox* SpinField(QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return s;
}

// Editable with NoInsert: the user can type any text, but Enter never adds it to the presets. The
// text is set after the items, so it shows as the field's value.
QComboBox* FreeTextCombo(const QStringList& items, const QString& text, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setEditText(text);
    return c;
}

// A group or panel, read out by its title (panels without one by their name).
template <class W>
W* NamedPanel(W* w, const char* name, const QString& accessibleName) {
    // Returns the widget, so it can be named where it is created.
    NameControl(w, name, accessibleName);
    return w;
}

}  // namespace

ObjectsPage::ObjectsPage(WindowContext& ctx, QWidget* parent) : Page(ctx, parent) {
    setObjectName(QStringLiteral("ObjectsPg"));
    BuildControls();
    Wire();
}

void ObjectsPage::BuildControls() {
    // Project objects.
    ObjBox = new QListWidget(this);
    // Several project objects can be selected, and CreateHistObjBtClick hands every selected row
    // to the core at once.
    ObjBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FitRowsToInk(ObjBox);
    auto* objCol = new QVBoxLayout;
    objCol->addWidget(BuddyLabel(QStringLiteral("Objekte des Projekt"), ObjBox, "ObjBox"));
    objCol->addWidget(ObjBox);

    CreateHistObjBt = SpeedButton("CreateHistObjBt", QStringLiteral("Objekt in History übernehmen"),
                                  AddToViewIcon(), this);
    auto* addCol = new QVBoxLayout;
    // The stretches above and below centre the add button between the two lists.
    addCol->addStretch();
    addCol->addWidget(CreateHistObjBt);
    addCol->addStretch();

    // View objects.
    HistObjBox = new ViewObjectList(this);
    FitRowsToInk(HistObjBox);
    MoveUpBt = SpeedButton("MoveUpBt", QStringLiteral("Nach oben"), MoveUpIcon(), this);
    MoveDownBt = SpeedButton("MoveDownBt", QStringLiteral("Nach unten"), MoveDownIcon(), this);
    DeleteBt = SpeedButton("DeleteBt", QStringLiteral("Löschen"), DeleteIcon(), this);
    auto* order = new QHBoxLayout;
    order->addWidget(MoveUpBt);
    order->addWidget(MoveDownBt);
    order->addWidget(DeleteBt);
    order->addStretch();
    auto* histCol = new QVBoxLayout;
    histCol->addWidget(
        BuddyLabel(QStringLiteral("Objekte der aktuellen Ansicht"), HistObjBox, "HistObjBox"));
    histCol->addWidget(HistObjBox);
    histCol->addLayout(order);

    // Settings of the selected view object.
    ObjSettingPn = NamedPanel(new QFrame(this), "ObjSettingPn", QStringLiteral("ObjSettingPn"));
    ObjSettingPn->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* pn = ObjSettingPn;
    auto* grid = new QGridLayout(pn);
    int row = 0;
    // A label in the first column, its control in the second.
    auto field = [](QGridLayout* g, int& r, const QString& label, QWidget* control,
                    const char* name) {
        // The post-increment in the next line moves the caller's row counter, so consecutive calls
        // fill consecutive rows.
        g->addWidget(BuddyLabel(label, control, name), r, 0);
        g->addWidget(control, r++, 1);
    };

    ObjDescrEd = new QLineEdit(pn);
    field(grid, row, QStringLiteral("Bezeichnung"), ObjDescrEd, "ObjDescrEd");
    HeightSE = SpinField(pn);
    field(grid, row, QStringLiteral("Höhe in Pixel"), HeightSE, "HeightSE");
    ColorPn = new ColorPanel(pn);
    ColorPn->setMinimumSize(60, 22);
    field(grid, row, QStringLiteral("Farbe"), ColorPn, "ColorPn");

    ColorCB = new QComboBox(pn);
    // Kept as a member, unlike the other labels, because SetStateListVisible hides it together
    // with ColorCB.
    ColorIdxLb = BuddyLabel(QStringLiteral("Zustand"), ColorCB, "ColorCB", "ColorIdxLb");
    grid->addWidget(ColorIdxLb, row, 0);
    grid->addWidget(ColorCB, row++, 1);

    ShowOptionsRB = NamedPanel(new QGroupBox(QStringLiteral("Darstellungsoptionen"), pn),
                               "ShowOptionsRB", QStringLiteral("Darstellungsoptionen"));
    // The button group, not the group box, keeps the three buttons exclusive and gives them the
    // ids 0 to 2. checkedId later returns these ids to the core.
    showOptions_ = new QButtonGroup(ShowOptionsRB);
    auto* rbLayout = new QVBoxLayout(ShowOptionsRB);
    const QString options[] = {QStringLiteral("Balken normal"), QStringLiteral("Stufen oben"),
                               QStringLiteral("Stufen unten")};
    const char* const optionNames[] = {"ShowOptionsRB0", "ShowOptionsRB1", "ShowOptionsRB2"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(options[i], ShowOptionsRB);
        NameControl(rb, optionNames[i], options[i]);
        showOptions_->addButton(rb, i);
        rbLayout->addWidget(rb);
    }
    grid->addWidget(ShowOptionsRB, row++, 0, 1, 2);

    NumPn = NamedPanel(new QGroupBox(QStringLiteral("Wertedarstellung"), pn), "NumPn",
                       QStringLiteral("Wertedarstellung"));
    auto* num = new QGridLayout(NumPn);
    int nrow = 0;
    CurMinValSE = SpinField(NumPn);
    field(num, nrow, QStringLiteral("von"), CurMinValSE, "CurMinValSE");
    CurMaxValSE = SpinField(NumPn);
    field(num, nrow, QStringLiteral("bis"), CurMaxValSE, "CurMaxValSE");
    PenWidthSE = SpinField(NumPn);
    field(num, nrow, QStringLiteral("Strichstärke"), PenWidthSE, "PenWidthSE");

    SkalaPn = NamedPanel(new QFrame(NumPn), "SkalaPn", QStringLiteral("SkalaPn"));
    auto* skala = new QGridLayout(SkalaPn);
    skala->setContentsMargins(0, 0, 0, 0);
    int srow = 0;
    // The empty first item lets the unit be cleared from the list. The shown default is 5.
    SkalaUnitsCB =
        FreeTextCombo({QString(), "1", "2", "4", "5", "10"}, QStringLiteral("5"), SkalaPn);
    field(skala, srow, QStringLiteral("Skalaeinheit "), SkalaUnitsCB, "SkalaUnitsCB");
    FontSizeSkalaCB = FreeTextCombo({"6", "8", "10"}, QStringLiteral("8"), SkalaPn);
    field(skala, srow, QStringLiteral("Schriftgrösse"), FontSizeSkalaCB, "FontSizeSkalaCB");
    num->addWidget(SkalaPn, nrow++, 0, 1, 2);

    DrawTypeCB = new QComboBox(NumPn);
    DrawTypeCB->setItemDelegate(new DrawTypeDelegate(DrawTypeCB));
    // The picture for draw type i is item i, and DrawTypeCBClick passes the item index on as the
    // draw type.
    DrawTypeCB->setIconSize(QSize(kDrawTypePictureSize, kDrawTypePictureSize));
    const QString drawTypes[] = {QStringLiteral("Linear"), QStringLiteral("Wertlinie"),
                                 QStringLiteral("Wertblock unten"),
                                 QStringLiteral("Wertblock oben")};
    for (int i = 0; i < 4; ++i) DrawTypeCB->addItem(QIcon(DrawTypePicture(i)), drawTypes[i]);
    field(num, nrow, QStringLiteral("grafische Darstellung"), DrawTypeCB, "DrawTypeCB");
    grid->addWidget(NumPn, row++, 0, 1, 2);

    MainObjCB = new QComboBox(pn);
    MainObjLb = BuddyLabel(QStringLiteral("Objektzeile für Darstellung"), MainObjCB, "MainObjCB",
                           "MainObjLb");
    grid->addWidget(MainObjLb, row++, 0, 1, 2);
    grid->addWidget(MainObjCB, row++, 0, 1, 2);
    // The stretch under the last row keeps the fields at the top of the panel.
    grid->setRowStretch(row, 1);

    auto* page = new QHBoxLayout(this);
    // The lists and the panel share the width 3:3:4, while the add button's column takes only what
    // it needs.
    page->addLayout(objCol, 3);
    page->addLayout(addCol);
    page->addLayout(histCol, 3);
    page->addWidget(ObjSettingPn, 4);
}

void ObjectsPage::Wire() {
    Connect(CreateHistObjBt, &QToolButton::clicked, [this] { CreateHistObjBtClick(); });
    Connect(MoveUpBt, &QToolButton::clicked, [this] { MoveUpBtClick(); });
    Connect(MoveDownBt, &QToolButton::clicked, [this] { MoveDownBtClick(); });
    Connect(DeleteBt, &QToolButton::clicked, [this] { DeleteBtClick(); });
    // A click on the selected item shows it again too (after a deletion the
    // panel still shows the deleted object).
    Connect(HistObjBox, &QListWidget::currentRowChanged, [this] { HistObjBoxClick(); });
    Connect(HistObjBox, &QListWidget::itemClicked, [this] { HistObjBoxClick(); });
    // These are callbacks of ViewObjectList rather than signals, so Guard wraps them.
    HistObjBox->AcceptsDragFrom = Guard([this](const QObject* s) { return HistObjBoxDragOver(s); });
    HistObjBox->Dropped = Guard([this](int y) { HistObjBoxDragDrop(y); });

    // User actions only: showing an object's settings changes no field.
    Connect(ColorPn, &ColorPanel::clicked, [this] { ColorPnClick(); });
    Connect(ColorCB, &QComboBox::activated, [this] { ColorCBClick(); });
    Connect(DrawTypeCB, &QComboBox::activated, [this] { DrawTypeCBClick(); });
    Connect(showOptions_, &QButtonGroup::idClicked, [this] { ShowOptionsRBClick(); });

    // Each field's exit handler writes only that field's value to the core.
    OnExit(ObjDescrEd, [this] { ObjDescrEdExit(); });
    OnExit(HeightSE, [this] { HeightSEExit(); });
    OnExit(CurMinValSE, [this] { CurMinValSEExit(); });
    OnExit(CurMaxValSE, [this] { CurMaxValSEExit(); });
    OnExit(PenWidthSE, [this] { PenWidthSEExit(); });
    OnExit(SkalaUnitsCB, [this] { SkalaUnitsCBExit(); });
    OnExit(FontSizeSkalaCB, [this] { FontSizeSkalaCBExit(); });
    OnExit(MainObjCB, [this] { MainObjCBExit(); });

    // The focus leaving the page for another control of the window.
    Connect(qApp, &QApplication::focusChanged, [this](QWidget* old, QWidget* now) {
        // Fires when the focus moves from a widget inside the page to one outside it. A null
        // widget on either side, as when another application takes the focus, is ignored.
        if (old && now && isAncestorOf(old) && now != this && !isAncestorOf(now)) ObjectsPnExit();
    });
}

// ---- Mirroring ----------------------------------------------------------

void ObjectsPage::Refill() {
    // Finds the row of CurHistObj in the view list; with no current object, or none that matches,
    // the row stays -1 and nothing is selected.
    MirrorObjBox();
    int row = -1;
    for (int i = 0; i < ctx_.Ws.HistObjs.Count(); ++i)
        if (ctx_.Ws.CurHistObj && ctx_.Ws.HistObjs.At(i) == ctx_.Ws.CurHistObj) row = i;
    MirrorHistObjBox(row);
    FillMainObjList();
}

void ObjectsPage::MirrorObjBox() {
    // Blocked, so clearing and refilling fires no selection signals.
    QSignalBlocker block(ObjBox);
    ObjBox->clear();
    for (const auto& o : ctx_.Ws.Objects) ObjBox->addItem(AnsiToQString(o->Name));
}

void ObjectsPage::MirrorHistObjBox(int row) {
    QSignalBlocker block(HistObjBox);
    HistObjBox->clear();
    for (const auto& o : ctx_.Ws.HistObjs) HistObjBox->addItem(AnsiToQString(o->Name));
    // A row outside the list, for example 3 in a two-item list, clears the current row instead.
    if (row >= 0 && row < HistObjBox->count())
        HistObjBox->setCurrentRow(row);
    else
        HistObjBox->setCurrentRow(-1);
}

void ObjectsPage::FillMainObjList() {
    // Keep the shown main object selected: with no selection, leaving the
    // page would clear the edited sub-variable's main object.
    std::string kept;
    // Read before mainObjItems_ is replaced, because the index refers to the old items.
    const int old = MainObjCB->currentIndex();
    const bool hadSelection = old >= 0 && old < static_cast<int>(mainObjItems_.size());
    if (hadSelection) kept = mainObjItems_[static_cast<size_t>(old)];
    mainObjItems_ = MainObjItems(ctx_.Ws);
    QSignalBlocker block(MainObjCB);
    MainObjCB->clear();
    int select = -1;
    for (size_t i = 0; i < mainObjItems_.size(); ++i) {
        MainObjCB->addItem(AnsiToQString(mainObjItems_[i]));
        // The first new item that matches the kept text is selected. If the kept item is gone,
        // select stays -1 and the combo shows no selection.
        if (hadSelection && select < 0 && AnsiSameText(mainObjItems_[i], kept))
            select = static_cast<int>(i);
    }
    MainObjCB->setCurrentIndex(select);
}

// Row of the first selected item, or -1 when nothing is selected.
int ObjectsPage::SelectedHistObj() const {
    const auto sel = HistObjBox->selectedItems();
    return sel.isEmpty() ? -1 : HistObjBox->row(sel.first());
}

void ObjectsPage::SetStateListVisible(bool visible) {
    ColorIdxLb->setVisible(visible);
    ColorCB->setVisible(visible);
}

void ObjectsPage::ShowPanel(const ObjPanel& p) {
    // Visibility is set first from the panel's flags, and then the values are filled in. The
    // values are written even into hidden controls.
    NumPn->setVisible(p.NumPn);
    ShowOptionsRB->setVisible(p.ShowOptionsRB);
    SetStateListVisible(p.ColorCB);
    SkalaPn->setVisible(p.SkalaPn);
    MainObjLb->setVisible(p.MainObjCB);
    MainObjCB->setVisible(p.MainObjCB);

    ObjDescrEd->setText(AnsiToQString(p.Descr));
    ColorPn->SetColor(p.Color);
    PenWidthSE->setValue(p.PenWidth);
    HeightSE->setValue(p.Height);
    CurMinValSE->setValue(p.CurMinVal);
    CurMaxValSE->setValue(p.CurMaxVal);
    FontSizeSkalaCB->setEditText(AnsiToQString(p.FontSizeText));
    SkalaUnitsCB->setEditText(AnsiToQString(p.SkalaUnitText));
    // Set only when the object uses a main object; otherwise the combo keeps the selection
    // FillMainObjList left.
    if (p.MainObjCB) MainObjCB->setCurrentIndex(p.MainObjIndex);
    // A negative index leaves the draw-type combo as it was.
    if (p.DrawTypeIndex >= 0) DrawTypeCB->setCurrentIndex(p.DrawTypeIndex);
    // The state list is rebuilt only when asked. Its first state is selected, or none when the
    // list is empty.
    if (p.RefillStates) {
        ColorCB->clear();
        for (const auto& s : p.States) ColorCB->addItem(AnsiToQString(s));
        ColorCB->setCurrentIndex(p.States.empty() ? -1 : 0);
    }
    // button returns null for an id without a button, such as -1. An exclusive group will not
    // uncheck its last checked button, so exclusivity is switched off while all three are cleared.
    if (QAbstractButton* b = showOptions_->button(p.ShowOption)) {
        b->setChecked(true);
    } else {
        showOptions_->setExclusive(false);
        for (QAbstractButton* rb : showOptions_->buttons()) rb->setChecked(false);
        showOptions_->setExclusive(true);
    }
}

// ---- Composing the view -------------------------------------------------

void ObjectsPage::CreateHistObjBtClick() {
    // Indices of all selected project objects, in list order.
    std::vector<int> selected;
    for (int i = 0; i < ObjBox->count(); ++i)
        if (ObjBox->item(i)->isSelected()) selected.push_back(i);
    // Taken before the core call, so the view list keeps the same row selected after it is
    // mirrored.
    const int keep = SelectedHistObj();
    AddResult r = chartlog::CreateHistObjBtClick(
        ctx_.Ws, ctx_.Prompt, selected, showOptions_->checkedId(),
        [this](const TFont& f, const std::string& t) { return ctx_.Host.TextWidth(f, t); });
    // The state list's visibility changes only when the core reports a value.
    if (r.StateListShown) SetStateListVisible(*r.StateListShown);
    MirrorHistObjBox(keep);
    // Recomputed after the rows changed. The main-object list is refilled afterwards, since the
    // new view objects may be candidates for it.
    ctx_.Ws.VScrollMax = VScrollMaxAfter(ctx_.Ws, RowsChange::Added);
    FillMainObjList();
}

void ObjectsPage::HistObjBoxClick() {
    const int i = SelectedHistObj();
    // Ignores a selection that has no counterpart in the workspace list.
    if (i < 0 || i >= ctx_.Ws.HistObjs.Count()) return;
    ctx_.Ws.CurHistObj = ctx_.Ws.HistObjs.At(i);
    ShowPanel(PanelOf(*ctx_.Ws.CurHistObj, mainObjItems_, ctx_.Ws.FmtSettings));
}

bool ObjectsPage::HistObjBoxDragOver(const QObject* source) const {
    return source == HistObjBox;
}

void ObjectsPage::HistObjBoxDragDrop(int y) {
    // The row under the pointer, whatever the rows' height; below the last
    // row the end, above the first no row.
    int row = -1;
    if (const QModelIndex at = HistObjBox->indexAt(QPoint(HistObjBox->viewport()->width() / 2, y));
        at.isValid())
        row = at.row();
    else if (y >= 0)
        row = HistObjBox->count();
    // The core returns the row the moved object now has, or a negative value, in which case the
    // list is left as it is.
    const int to = chartlog::HistObjBoxDragDrop(ctx_.Ws, SelectedHistObj(), row);
    if (to >= 0) MirrorHistObjBox(to);
}

void ObjectsPage::DeleteBtClick() {
    // r.Selected is the row to select after the deletion, and -1 clears the selection.
    DeleteResult r = chartlog::DeleteBtClick(ctx_.Ws, ctx_.Prompt, SelectedHistObj());
    if (!r.Deleted) return;
    MirrorHistObjBox(r.Selected);
    ctx_.Ws.VScrollMax = VScrollMaxAfter(ctx_.Ws, RowsChange::Removed);
    FillMainObjList();
}

void ObjectsPage::MoveUpBtClick() {
    // A negative result means nothing moved. Otherwise the panel is shown again explicitly,
    // because mirroring blocks the click signal.
    const int i = chartlog::MoveUpBtClick(ctx_.Ws, SelectedHistObj());
    if (i < 0) return;
    MirrorHistObjBox(i);
    HistObjBoxClick();
}

void ObjectsPage::MoveDownBtClick() {
    // Same as moving up, in the other direction.
    const int i = chartlog::MoveDownBtClick(ctx_.Ws, SelectedHistObj());
    if (i < 0) return;
    MirrorHistObjBox(i);
    HistObjBoxClick();
}

// ---- Editing the selected view object -----------------------------------

void ObjectsPage::ObjDescrEdExit() {
    chartlog::ObjDescrEdExit(ctx_.Ws, QStringToAnsi(ObjDescrEd->text()));
}

void ObjectsPage::HeightSEExit() {
    chartlog::HeightSEExit(ctx_.Ws, HeightSE->value());
}

void ObjectsPage::CurMinValSEExit() {
    chartlog::CurMinValSEExit(ctx_.Ws, CurMinValSE->value());
}

void ObjectsPage::CurMaxValSEExit() {
    chartlog::CurMaxValSEExit(ctx_.Ws, CurMaxValSE->value());
}

void ObjectsPage::PenWidthSEExit() {
    chartlog::PenWidthSEExit(ctx_.Ws, PenWidthSE->value());
}

void ObjectsPage::SkalaUnitsCBExit() {
    chartlog::SkalaUnitsCBExit(ctx_.Ws, QStringToAnsi(SkalaUnitsCB->currentText()));
}

void ObjectsPage::FontSizeSkalaCBExit() {
    chartlog::FontSizeSkalaCBExit(ctx_.Ws, QStringToAnsi(FontSizeSkalaCB->currentText()));
}

// An index outside the items passes -1 and an empty text to the core.
void ObjectsPage::MainObjCBExit() {
    const int i = MainObjCB->currentIndex();
    const bool known = i >= 0 && i < static_cast<int>(mainObjItems_.size());
    chartlog::MainObjCBExit(ctx_.Ws, known ? i : -1,
                            known ? mainObjItems_[static_cast<size_t>(i)] : std::string());
}

void ObjectsPage::ColorPnClick() {
    std::optional<StateChoice> states;
    // isHidden reflects the list's own hide flag, so a state choice is offered whenever the state
    // list is switched on, even while the page itself is not shown.
    if (!ColorCB->isHidden()) states = StateChoice{ColorCB->currentIndex(), ColorCB->count()};
    TColor c = ColorPn->Color();
    // c goes in as the panel's colour and comes back as the chosen one. The panel changes only
    // when the core returns true.
    if (chartlog::ColorPnClick(ctx_.Ws, ctx_.Prompt, c, states)) ColorPn->SetColor(c);
}

void ObjectsPage::ColorCBClick() {
    if (!ctx_.Ws.CurHistObj) return;
    // An empty result, for example an index without a colour, leaves the panel as it is.
    if (auto c = StateColor(ctx_.Ws.CurHistObj->Colors, ColorCB->currentIndex()))
        ColorPn->SetColor(*c);
}

void ObjectsPage::ShowOptionsRBClick() {
    if (!ctx_.Ws.CurHistObj) return;
    // The core's result decides whether the state list is shown.
    SetStateListVisible(chartlog::ShowOptionsRBClick(ctx_.Ws, showOptions_->checkedId()));
}

void ObjectsPage::DrawTypeCBClick() {
    chartlog::DrawTypeCBClick(ctx_.Ws, DrawTypeCB->currentIndex());
}

// ---- Entering and leaving the page --------------------------------------

void ObjectsPage::PageShown() {
    ObjectsPgShow();
}

void ObjectsPage::PageLeft() {
    // The field being edited counts first, as when the focus moves on.
    RunFocusedExit();
    // The reload flag is set before the panel fields are written back.
    ObjectsPnExit();
    ObjectsPgExit();
}

void ObjectsPage::CommitEdit() {
    RunFocusedExit();
}

void ObjectsPage::ObjectsPgShow() {
    // Row 0 is selected silently, so the click handler below runs exactly once.
    if (HistObjBox->count() > 0 && SelectedHistObj() < 0) {
        QSignalBlocker block(HistObjBox);
        HistObjBox->setCurrentRow(0);
    }
    if (HistObjBox->count() > 0) HistObjBoxClick();
}

void ObjectsPage::ObjectsPnExit() {
    ctx_.Ws.ReloadNeeded = true;
}

void ObjectsPage::ObjectsPgExit() {
    // Without a current view object there is nothing to write back.
    if (!ctx_.Ws.CurHistObj) return;
    PanelFields f;
    f.Descr = QStringToAnsi(ObjDescrEd->text());
    f.PenWidth = PenWidthSE->value();
    f.Height = HeightSE->value();
    f.CurMinVal = CurMinValSE->value();
    f.CurMaxVal = CurMaxValSE->value();
    f.FontSizeText = QStringToAnsi(FontSizeSkalaCB->currentText());
    f.SkalaUnitText = QStringToAnsi(SkalaUnitsCB->currentText());
    // Reports whether the main-object list is switched on. MainObjText stays empty when no known
    // item is selected.
    f.MainObjShown = !MainObjCB->isHidden();
    const int i = MainObjCB->currentIndex();
    if (i >= 0 && i < static_cast<int>(mainObjItems_.size()))
        f.MainObjText = mainObjItems_[static_cast<size_t>(i)];
    chartlog::ObjectsPgExit(ctx_.Ws, f);
}

}  // namespace chartlog
