// The "E&xport" menu: the chart as PNG, SVG or PDF, the visible entries and
// the rows' statistics of the shown period as CSV, printing with a preview,
// the chart image to the clipboard. The window owns it.
#pragma once

#include <functional>
#include <memory>

class QPrinter;

namespace chartlog {

class MainWindow;

class ExportMenu {
public:
    // Adds the menu to the window's menu bar.
    explicit ExportMenu(MainWindow& window);
    ~ExportMenu();
    ExportMenu(const ExportMenu&) = delete;
    ExportMenu& operator=(const ExportMenu&) = delete;

    void ExportImageMpClick();
    void ExportCsvMpClick();
    // "Statistik als CSV...": the statistics of every row over the shown
    // period, as --stats-csv writes them.
    void ExportStatisticsMpClick();
    void PrintMpClick();
    void CopyChartMpClick();
    // Paints the chart onto the printer's page, fitted with its header and
    // rows; the preview and the print dialog call it.
    void PrintChart(QPrinter& printer);
    // The printer the print command uses; it keeps its settings between
    // prints and starts in landscape.
    QPrinter& Printer();

private:
    void Guarded(const std::function<void()>& handler);

    MainWindow& window_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace chartlog
