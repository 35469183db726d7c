// The "Historyansicht" page: the chart's paint box with its two scroll bars,
// the zoom buttons, the message panel and the refresh button. Each handler
// calls the core function of the same name and mirrors the result.
#pragma once

#include <functional>
#include <vector>

#include "chart/ElapsedClock.h"
#include "chart/PaintBox.h"
#include "chart/Readout.h"
#include "chart/RowStatistics.h"
#include "chart/ScrollCode.h"
#include "model/ValueAt.h"
#include "ui/pages/Page.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace chartlog {

class PaintBoxWidget;
class PeriodDialog;
class TextDialog;

class ChartPage : public Page {
    Q_OBJECT

public:
    ChartPage(WindowContext& ctx, QWidget* parent = nullptr);

    // Applies what a paint of the current size sets in the working state and
    // asks for a paint.
    void RepaintChart();
    void SetMsgPn(const QString& text);

    void ZoomeOut2BtClick();
    void ZoomOut1BtClick();
    void ZoomIn1BtClick();
    void ZoomIn2BtClick();
    void VScrollBarScroll(ScrollCode code, int scrollPos);
    void HScrollBarScroll(ScrollCode code, int scrollPos);
    // One wheel notch over the window.
    void MouseWheel(bool down);
    void PaintBoxMouseDown(int x, int y);
    void Refresh2BtClick();
    // "Vorperiode einblenden": lays the previous period under the rows or
    // takes it away, and repaints; the button and the window's menu entry
    // (through PrevPeriodChanged) follow.
    void SetPrevPeriod(bool on);
    // The previous period was switched on or off (also when the page shows
    // the setting again).
    std::function<void(bool on)> PrevPeriodChanged;
    // A key on the chart: arrows left and right move the period, "+" and
    // "-" zoom, up and down move the row the keys work on (scrolling it into
    // view), Enter lists its entries, "Z" opens the period dialog, page up
    // and down scroll the rows. True when the key was used.
    bool PaintBoxKeyDown(int key, Qt::KeyboardModifiers modifiers = {});
    // The page became visible: reload or repaint as the flags say.
    void PageShown() override;
    // The view changed as a whole (a new or another view): paint it now.
    void Refill() override;

    // Called after every paint of the chart.
    std::function<void()> AfterPaint;

    // The size of the chart's paint box.
    chartlog::PaintBox ChartBox() const;
    // Asks for a paint of the chart as it stands.
    void UpdateChart();
    // The status panel's text, readable in full over the narrow panel.
    void SetStatus(const QString& text);
    // Places `widget` right of the message panel (the window's transfer
    // cancel button).
    void AddBesideMsgPn(QWidget* widget);
    // The statistics of every row of the view over the shown period, up to
    // `now` (the "E&xport" menu's "Statistik als CSV...").
    std::vector<RowStatistics> ViewStatistics(TDateTime now);

private:
    // The vertical bar's maximum as the workspace holds it.
    void ShowRowRange();
    void Zoomed(bool repaint);
    void Scrolled(QScrollBar* bar, const ScrollResult& r);
    void ConnectBar(QScrollBar* bar, void (ChartPage::*handler)(ScrollCode, int));
    void PeriodClick(int x, int y);
    void RowClick(int y);
    void MoveFocusRow(bool down);
    // The focused row, kept on a row of its own (the first laid out when
    // none or gone, or after a paint, not laid out), and read out to screen
    // readers.
    void CheckFocusRow(bool laidOut = false);
    // The button (and the listener) as the working state has it.
    void ShowPrevPeriod();
    // Over a row's label: the row's statistics over the shown period in the
    // readout box, without a cursor line (X -1); none elsewhere.
    Readout StatisticsReadout(int y);
    // The entry listing of a row, headed by its statistics.
    Listing RowListing(const ShowObjects& objs);
    RowStatistics StatisticsOf(const ShowObjects& objs);

    PaintBoxWidget* PaintBox = nullptr;
    QScrollBar* VScrollBar = nullptr;
    QScrollBar* HScrollBar = nullptr;
    QPushButton* ZoomeOut2Bt = nullptr;
    QPushButton* ZoomOut1Bt = nullptr;
    QPushButton* ZoomIn1Bt = nullptr;
    QPushButton* ZoomIn2Bt = nullptr;
    QPushButton* PrevPeriodBt = nullptr;
    QLabel* MsgPn = nullptr;
    QPushButton* Refresh2Bt = nullptr;
    PeriodDialog* SelectDurationF = nullptr;
    TextDialog* ShowTextF = nullptr;

    // The per-object index the readout looks values up in; rebuilt on the
    // first look-up after a load.
    ValueIndex values_;
    // The elapsed time scale the statistics count on, synced like values_.
    ElapsedClock clock_;
};

}  // namespace chartlog
