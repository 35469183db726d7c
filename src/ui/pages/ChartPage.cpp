/*
 * The chart page: a paint box with vertical and horizontal scroll bars, and below it a row of zoom
 * buttons, the previous-period toggle, the message panel and the refresh button. Handlers pass
 * each widget event to a chartlog free function working on the Workspace and the paint box
 * geometry, then update the bars or repaint as the returned flags ask. The paint box receives
 * callbacks for mouse, keys, readouts and after-paint. `values_` and `clock_` are synced from the
 * workspace before any readout or statistics. The keyboard's row lives in `PaintBox->FocusRow` and
 * is checked again after each paint and move.
 */
#include "ui/pages/ChartPage.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "central/CentralLink.h"
#include "chart/PeriodChoice.h"
#include "chart/Readout.h"
#include "chart/Repaint.h"
#include "chart/StatisticsText.h"
#include "chart/VerticalScroll.h"
#include "chart/Zoom.h"
#include "model/Listing.h"
#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/qt/QtText.h"
#include "ui/ControlNames.h"
#include "ui/dialogs/PeriodDialog.h"
#include "ui/dialogs/TextDialog.h"
#include "ui/pages/PaintBoxWidget.h"

namespace chartlog {

namespace {

// A button read out by its hint when its caption is only arrows.
QPushButton* MakeButton(const char* name, const QString& caption, const char* hint,
                        QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    const QString h = QString::fromUtf8(hint);
    // All four zoom captions contain '<', so they are read out by their hint. "Aktualisieren" is
    // read out by its caption.
    NameControl(b, name, caption.contains(QLatin1Char('<')) ? h : caption);
    b->setToolTip(h);
    b->setAccessibleDescription(h);
    // TabFocus lets Tab reach the button, but a click does not take focus, so keyboard focus stays
    // on the paint box while zooming.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QScrollBar* MakeBar(const char* name, Qt::Orientation o, int max, const char* accessible,
                    QWidget* parent) {
    auto* bar = new QScrollBar(o, parent);
    NameControl(bar, name, QString::fromUtf8(accessible));
    // Tab reaches the bars too; their arrow keys scroll as their buttons do.
    bar->setFocusPolicy(Qt::StrongFocus);
    // A step of 1 makes each arrow or page click trigger exactly one action. What that action does
    // is left to the chartlog scroll functions.
    bar->setRange(0, max);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

// The scroll code of a scroll bar action; scTrack for a drag in progress.
ScrollCode CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::scLineDown;
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::scLineUp;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::scPageDown;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::scPageUp;
        case QAbstractSlider::SliderToMinimum:
            return ScrollCode::scTop;
        case QAbstractSlider::SliderToMaximum:
            return ScrollCode::scBottom;
        default:
            return ScrollCode::scTrack;
    }
}

}  // namespace

ChartPage::ChartPage(WindowContext& ctx, QWidget* parent) : Page(ctx, parent) {
    setObjectName(QStringLiteral("ViewPg"));

    auto* paintPn = new QWidget(this);
    paintPn->setObjectName(QStringLiteral("PaintPn"));
    PaintBox = new PaintBoxWidget(ctx.Ws, paintPn);
    VScrollBar =
        MakeBar("VScrollBar", Qt::Vertical, ctx.Ws.VScrollMax, "Zeilen verschieben", paintPn);
    HScrollBar =
        MakeBar("HScrollBar", Qt::Horizontal, kHScrollMax, "Zeitraum verschieben", paintPn);
    // The horizontal bar rests in the middle and each paint puts it back there, so it works as
    // relative left and right steps, not as an absolute position.
    HScrollBar->setValue(kHScrollMiddle);
    auto* grid = new QGridLayout(paintPn);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(PaintBox, 0, 0);
    grid->addWidget(VScrollBar, 0, 1);
    grid->addWidget(HScrollBar, 1, 0);

    auto* controlPn = new QWidget(this);
    controlPn->setObjectName(QStringLiteral("ControlPn"));
    ZoomeOut2Bt = MakeButton("ZoomeOut2Bt", QStringLiteral("<< >>"),
                             "Kürzerer Zeitraum, grosser Schritt (vergrössern)", controlPn);
    ZoomOut1Bt = MakeButton("ZoomOut1Bt", QStringLiteral("< >"),
                            "Kürzerer Zeitraum (vergrössern, Taste +)", controlPn);
    ZoomIn1Bt = MakeButton("ZoomIn1Bt", QStringLiteral("> <"),
                           "Längerer Zeitraum (verkleinern, Taste -)", controlPn);
    ZoomIn2Bt = MakeButton("ZoomIn2Bt", QStringLiteral(">> <<"),
                           "Längerer Zeitraum, grosser Schritt (verkleinern)", controlPn);
    PrevPeriodBt = new QPushButton(QString::fromUtf8(text::PrevPeriodShow), controlPn);
    NameControl(PrevPeriodBt, "PrevPeriodBt", PrevPeriodBt->text());
    PrevPeriodBt->setCheckable(true);
    PrevPeriodBt->setToolTip(QString::fromUtf8(text::PrevPeriodHint));
    PrevPeriodBt->setFocusPolicy(Qt::TabFocus);
    MsgPn = new QLabel(controlPn);
    NameControl(MsgPn, "MsgPn", QStringLiteral("Meldung"));
    MsgPn->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MsgPn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Refresh2Bt = MakeButton(
        "Refresh2Bt", QStringLiteral("Aktualisieren"),
        "History je nach Aktualisierungsmodus von der Zentrale holen und neu einlesen", controlPn);
    auto* controls = new QHBoxLayout(controlPn);
    controls->setContentsMargins(4, 3, 4, 3);
    for (QPushButton* b : {ZoomeOut2Bt, ZoomOut1Bt, ZoomIn1Bt, ZoomIn2Bt}) {
        b->setFixedWidth(52);
        controls->addWidget(b);
    }
    controls->addSpacing(8);
    controls->addWidget(PrevPeriodBt);
    controls->addSpacing(8);
    controls->addWidget(MsgPn, 1);
    controls->addSpacing(8);
    controls->addWidget(Refresh2Bt);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(paintPn, 1);
    page->addWidget(controlPn);

    // Both dialogs are made once as children, so their size and place survive between showings.
    SelectDurationF = new PeriodDialog(ctx.Prompt, this);
    ShowTextF = new TextDialog(this);

    Connect(ZoomeOut2Bt, &QPushButton::clicked, [this] { ZoomeOut2BtClick(); });
    Connect(ZoomOut1Bt, &QPushButton::clicked, [this] { ZoomOut1BtClick(); });
    Connect(ZoomIn1Bt, &QPushButton::clicked, [this] { ZoomIn1BtClick(); });
    Connect(ZoomIn2Bt, &QPushButton::clicked, [this] { ZoomIn2BtClick(); });
    Connect(Refresh2Bt, &QPushButton::clicked, [this] { Refresh2BtClick(); });
    Connect(PrevPeriodBt, &QPushButton::toggled, [this](bool on) { SetPrevPeriod(on); });
    ConnectBar(VScrollBar, &ChartPage::VScrollBarScroll);
    ConnectBar(HScrollBar, &ChartPage::HScrollBarScroll);
    // The paint box reads values through `values_`, which the page syncs before each use.
    PaintBox->Index = &values_;
    PaintBox->OnMouseDown = Guard([this](int x, int y) { PaintBoxMouseDown(x, y); });
    PaintBox->ReadoutAt = Guard([this](int x, int y) {
        // The area left of the time axis holds the row labels, where a readout gives that row's
        // statistics. Anywhere else `values_` is synced first, then the point under the mouse is
        // read out.
        if (x >= 0 && x < ctx_.Ws.TimeAxisLeft) return StatisticsReadout(y);
        values_.Sync(ctx_.Ws);
        return chartlog::ReadoutAt(ctx_.Ws, PaintBox->Box(), values_, x, y);
    });
    PaintBox->OnKey = Guard([this](int key, Qt::KeyboardModifiers modifiers) {
        return PaintBoxKeyDown(key, modifiers);
    });
    PaintBox->OnPainted = Guard([this] {
        // After a paint the row layout is current, so CheckFocusRow can trust RowTop and drop a
        // focus row that was scrolled out of view.
        CheckFocusRow(true);
        HScrollBar->setValue(kHScrollMiddle);
        if (AfterPaint) AfterPaint();
    });
}

void ChartPage::ConnectBar(QScrollBar* bar, void (ChartPage::*handler)(ScrollCode, int)) {
    // actionTriggered fires before the bar takes its new value, and `sliderPosition` already holds
    // the position the action leads to.
    Connect(bar, &QAbstractSlider::actionTriggered, [this, bar, handler](int action) {
        const ScrollCode code = CodeOf(action);
        if (code == ScrollCode::scTrack) return;
        (this->*handler)(code, bar->sliderPosition());
    });
    // The end of a drag arrives as scPosition, carrying the slider's final position.
    Connect(bar, &QAbstractSlider::sliderReleased, [this, bar, handler] {
        (this->*handler)(ScrollCode::scPosition, bar->sliderPosition());
    });
}

void ChartPage::RepaintChart() {
    // The paint state is applied with the current box geometry before `update` schedules the
    // paint.
    ApplyPaintState(ctx_.Ws, PaintBox->Box());
    PaintBox->update();
}

void ChartPage::SetMsgPn(const QString& text) {
    MsgPn->setText(text);
    // Read out under its name "Meldung".
    MsgPn->setAccessibleDescription(text);
}

void ChartPage::SetStatus(const QString& text) {
    SetMsgPn(text);
    // The panel is narrow: a long text can be read in full over it.
    MsgPn->setToolTip(text);
}

// The widget goes directly after the message panel in the control row. Nothing happens if that
// row's layout is not a box layout.
void ChartPage::AddBesideMsgPn(QWidget* widget) {
    if (auto* box = qobject_cast<QBoxLayout*>(MsgPn->parentWidget()->layout()))
        box->insertWidget(box->indexOf(MsgPn) + 1, widget);
}

PaintBox ChartPage::ChartBox() const {
    return PaintBox->Box();
}

void ChartPage::UpdateChart() {
    PaintBox->update();
}

void ChartPage::ShowRowRange() {
    VScrollBar->setMaximum(ctx_.Ws.VScrollMax);
}

// The zoom functions return whether the chart must be painted again.
void ChartPage::Zoomed(bool repaint) {
    if (repaint) PaintBox->update();
}

void ChartPage::ZoomeOut2BtClick() {
    Zoomed(chartlog::ZoomeOut2BtClick(ctx_.Ws, PaintBox->Box()));
}

void ChartPage::ZoomOut1BtClick() {
    Zoomed(chartlog::ZoomOut1BtClick(ctx_.Ws, PaintBox->Box()));
}

void ChartPage::ZoomIn1BtClick() {
    Zoomed(chartlog::ZoomIn1BtClick(ctx_.Ws, PaintBox->Box()));
}

void ChartPage::ZoomIn2BtClick() {
    Zoomed(chartlog::ZoomIn2BtClick(ctx_.Ws, PaintBox->Box()));
}

void ChartPage::Scrolled(QScrollBar* bar, const ScrollResult& r) {
    // Inside an action the slider position is what the bar takes next.
    if (r.SetPosition) {
        // When SetPosition is false the bar keeps the position Qt gave it.
        bar->setSliderPosition(r.Position);
        bar->setValue(r.Position);
    }
    if (r.Repaint) PaintBox->update();
}

void ChartPage::VScrollBarScroll(ScrollCode code, int scrollPos) {
    Scrolled(VScrollBar, chartlog::VScrollBarScroll(ctx_.Ws, code, scrollPos, PaintBox->Box()));
}

void ChartPage::HScrollBarScroll(ScrollCode code, int scrollPos) {
    Scrolled(HScrollBar, chartlog::HScrollBarScroll(ctx_.Ws, code, scrollPos, PaintBox->Box()));
}

void ChartPage::MouseWheel(bool down) {
    const chartlog::PaintBox box = PaintBox->Box();
    // The wheel scrolls only the vertical bar.
    Scrolled(VScrollBar, down ? FormMouseWheelDown(ctx_.Ws, box) : FormMouseWheelUp(ctx_.Ws, box));
}

void ChartPage::PaintBoxMouseDown(int x, int y) {
    // A click at or below the header line opens the row's text. A click above it opens the period
    // dialog at the click point.
    if (y >= ctx_.Ws.HeaderHeight)
        RowClick(y);
    else
        PeriodClick(x, y);
}

void ChartPage::PeriodClick(int x, int y) {
    Workspace& ws = ctx_.Ws;
    // The point is passed on as the dialog's place, but the first showing ignores it, as
    // PeriodDialog::Execute shows.
    const QPoint topLeft = window()->frameGeometry().topLeft() + PaintBox->pos() + QPoint(x, y);
    SelectDurationF->DateFrom = ws.PeriodStart;
    SelectDurationF->DateTo = ws.PeriodEnd;
    SelectDurationF->Execute(topLeft);
    // This also runs after Cancel, with `DateFrom` and `DateTo` still holding the old period. The
    // chart is repainted in either case.
    TakeChosenPeriod(ws, SelectDurationF->DateFrom, SelectDurationF->DateTo, ctx_.Prompt);
    RepaintChart();
}

void ChartPage::RowClick(int y) {
    ShowObjects objs;
    // With no row under `y`, RowClickObjects returns false and no dialog opens.
    if (!RowClickObjects(ctx_.Ws, y, objs)) return;
    ShowTextF->Execute(RowListing(objs));
}

RowStatistics ChartPage::StatisticsOf(const ShowObjects& objs) {
    const Workspace& ws = ctx_.Ws;
    values_.Sync(ws);
    clock_.Sync(ws);
    // Statistics cover the shown view, from ViewStart to ViewEnd, measured at the present time.
    return ComputeRowStatistics(ws, values_, clock_, objs, {ws.ViewStart, ws.ViewEnd, Now()});
}

std::vector<RowStatistics> ChartPage::ViewStatistics(TDateTime now) {
    const Workspace& ws = ctx_.Ws;
    values_.Sync(ws);
    clock_.Sync(ws);
    return ComputeViewStatistics(ws, values_, clock_, {ws.ViewStart, ws.ViewEnd, now});
}

Readout ChartPage::StatisticsReadout(int y) {
    const Workspace& ws = ctx_.Ws;
    Readout r;
    ShowObjects objs;
    // A readout is produced only below the header and over a row. An X of -1 marks a readout that
    // is not tied to a point in time.
    if (y < ws.HeaderHeight || !RowClickObjects(ws, y, objs)) return r;
    r.Shown = true;
    r.X = -1;
    r.Lines = StatisticsLines(StatisticsOf(objs), ws.FmtSettings);
    return r;
}

Listing ChartPage::RowListing(const ShowObjects& objs) {
    const Workspace& ws = ctx_.Ws;
    Listing entries =
        BuildListing(objs, ws.Table.Data(), ws.HistCount, ws.ViewStart, ws.FmtSettings);
    Listing l;
    l.Caption = std::move(entries.Caption);
    for (const ReadoutLine& s : StatisticsLines(StatisticsOf(objs), ws.FmtSettings))
        l.Lines.push_back(s.Label + ": " + s.Value);
    // An empty line between the statistics and the entries.
    l.Lines.emplace_back();
    // Example: three statistics lines plus the empty line give `head` = 4, so entry 2 becomes row
    // 6, while an entry selection of -1 stays -1.
    const int head = static_cast<int>(l.Lines.size());
    l.Lines.insert(l.Lines.end(), std::make_move_iterator(entries.Lines.begin()),
                   std::make_move_iterator(entries.Lines.end()));
    l.Selected = entries.Selected < 0 ? -1 : entries.Selected + head;
    return l;
}

bool ChartPage::PaintBoxKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Keys pressed with Ctrl, Alt or Meta return false, which leaves them to other handlers.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key) {
        case Qt::Key_Left:
            // Left and Right step the period like the bar's arrows, + and - zoom like the
            // single-step buttons, and Z opens the period dialog.
            HScrollBarScroll(ScrollCode::scLineUp, HScrollBar->value());
            return true;
        case Qt::Key_Right:
            HScrollBarScroll(ScrollCode::scLineDown, HScrollBar->value());
            return true;
        case Qt::Key_Plus:
            ZoomOut1BtClick();
            return true;
        case Qt::Key_Minus:
            ZoomIn1BtClick();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            MoveFocusRow(key == Qt::Key_Down);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            VScrollBarScroll(
                key == Qt::Key_PageDown ? ScrollCode::scPageDown : ScrollCode::scPageUp,
                VScrollBar->value());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            CheckFocusRow();
            // Without any row the key is still consumed but does nothing.
            if (PaintBox->FocusRow < 0) return true;
            ShowTextF->Execute(RowListing(ShowObjectsFor(ctx_.Ws, PaintBox->FocusRow)));
            return true;
        }
        case Qt::Key_Z:
            PeriodClick(0, 0);
            return true;
        default:
            return false;
    }
}

void ChartPage::MoveFocusRow(bool down) {
    Workspace& ws = ctx_.Ws;
    CheckFocusRow();
    int i = PaintBox->FocusRow;
    if (i < 0) return;
    const int n = ws.HistObjs.Count();
    // Steps over rows drawn into another row. For example, with focus on 3, DrawingRow(4) == 3 and
    // row 5 standing alone, Down moves to 5. Reaching either end leaves the focus where it was.
    do i += down ? 1 : -1;
    while (i >= 0 && i < n && ws.DrawingRow(i) != i);
    if (i < 0 || i >= n) return;
    PaintBox->FocusRow = i;
    // One line of scrolling brings a row beside the shown ones into view;
    // the next paint lays it out.
    const THistObj& o = ws.HistObjs[i];
    // One line of scrolling follows when the new row lies above TopRow or is not wholly inside the
    // box.
    if (i < ws.TopRow)
        VScrollBarScroll(ScrollCode::scLineUp, VScrollBar->value());
    else if (ws.RowTop(i) < 0 || ws.RowTop(i) + o.Height > PaintBox->height())
        VScrollBarScroll(ScrollCode::scLineDown, VScrollBar->value());
    // Checked without `laidOut` because no paint has happened yet, so RowTop may be stale.
    CheckFocusRow();
    PaintBox->update();
}

void ChartPage::CheckFocusRow(bool laidOut) {
    const Workspace& ws = ctx_.Ws;
    int& row = PaintBox->FocusRow;
    const int n = ws.HistObjs.Count();
    // Once painted, a row the scroll bar moved out of view gives way to the
    // first one shown, so the keys work where the user looks.
    if (row < 0 || row >= n || ws.DrawingRow(row) != row || (laidOut && ws.RowTop(row) < 0)) {
        // Example: if the focus was on row 2 and a scroll made RowTop(2) negative, the first row
        // that stands alone with RowTop >= 0 takes over, or -1 if there is none.
        row = -1;
        for (int i = 0; i < n && row < 0; ++i)
            if (ws.DrawingRow(i) == i && ws.RowTop(i) >= 0) row = i;
    }
    const QString text =
        row < 0 ? QStringLiteral("keine Zeile")
                : QStringLiteral("Zeile ") + AnsiToQString(ws.HistObjs[row].Descr.empty()
                                                               ? ws.HistObjs[row].Name
                                                               : ws.HistObjs[row].Descr);
    // An event is raised only when the text changes, so repeated checks of the same row stay
    // silent.
    if (PaintBox->accessibleDescription() != text) {
        PaintBox->setAccessibleDescription(text);
        QAccessibleEvent changed(PaintBox, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void ChartPage::Refresh2BtClick() {
    ctx_.Link.Reload(true);
}

void ChartPage::SetPrevPeriod(bool on) {
    // The chart is repainted only when the setting actually changes, but the button and any
    // listener are always brought into line.
    if (ctx_.Ws.PrevPeriod != on) {
        ctx_.Ws.PrevPeriod = on;
        RepaintChart();
    }
    ShowPrevPeriod();
}

void ChartPage::ShowPrevPeriod() {
    const bool on = ctx_.Ws.PrevPeriod;
    if (PrevPeriodBt->isChecked() != on) {
        // Blocking signals keeps the toggled signal from calling SetPrevPeriod again.
        const QSignalBlocker quiet(PrevPeriodBt);
        PrevPeriodBt->setChecked(on);
    }
    // The listener is told on every call, even when nothing changed.
    if (PrevPeriodChanged) PrevPeriodChanged(on);
}

void ChartPage::Refill() {
    // Widgets are synced from the workspace before repainting, so the bar's maximum and the toggle
    // are correct when the paint happens.
    ShowRowRange();
    ShowPrevPeriod();
    RepaintChart();
}

void ChartPage::PageShown() {
    ShowRowRange();
    // The link is told each time the page is shown.
    ctx_.Link.ViewPgShow();
}

}  // namespace chartlog
