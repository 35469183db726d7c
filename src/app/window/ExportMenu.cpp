// Files and printer get the chart from the same repaint as the screen, on
// another canvas.
#include "app/window/ExportMenu.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "app/window/MainWindow.h"
#include "app/window/MenuItem.h"
#include "chart/PrintPages.h"
#include "chart/Repaint.h"
#include "chart/RowLayout.h"
#include "chart/StatisticsText.h"
#include "model/ExportCommands.h"
#include "model/Texts.h"
#include "platform/Prompter.h"
#include "platform/qt/PdfCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/SvgCanvas.h"
#include "ui/Guard.h"
#include "ui/pages/ChartPage.h"

namespace chartlog {

namespace {

// Repaints the chart of a box of `box`'s size onto `c`.
void PaintChart(Workspace& ws, Canvas& c, PaintBox box) {
    // The paint context takes the current time from Now(), so each call paints the chart as of the
    // moment it runs.
    PaintContext ctx{ws, c, box, Now(), WalkMode::Auto};
    Repaint(ctx);
}

// Exports hold every row of the view, not only those the window shows: the
// paint box's width, as high as all rows from the first one need (as
// --render without --size). The window's own scroll position and layout are
// put back afterwards.
constexpr int kMaxExportHeight = 10000;

// Lives only for one export: it scrolls the workspace to the first row on construction and puts
// the window back on destruction, so every exported picture starts at row 0.
class WholeView {
public:
    // The saved TopRow is written back by the destructor. It has to be set to 0 before
    // HeightOfAllRows runs, so that the height is counted from the first row.
    WholeView(Workspace& ws, ChartPage& page) : ws_(ws), page_(page), topRow_(ws.TopRow) {
        ws_.TopRow = 0;
        box_ = {page.ChartBox().Width, HeightOfAllRows(ws_, kMaxExportHeight)};
    }
    // The workspace was scrolled for the export, so the window's chart is repainted at its own top
    // row again.
    ~WholeView() {
        ws_.TopRow = topRow_;
        page_.RepaintChart();
    }
    // A copy would restore TopRow and repaint a second time, after the first copy had already
    // restored it.
    WholeView(const WholeView&) = delete;
    WholeView& operator=(const WholeView&) = delete;
    PaintBox Box() const { return box_; }
    QSize Size() const { return {box_.Width, box_.Height}; }

    // Renders the whole view into a fresh raster image of the box size. PNG export and the
    // clipboard both use it.
    QImage Image() {
        QImage image = ChartPicture(box_.Width, box_.Height);
        QtCanvas canvas(image);
        PaintChart(ws_, canvas, box_);
        return image;
    }

private:
    Workspace& ws_;
    ChartPage& page_;
    int topRow_;
    PaintBox box_;
};

// Encodes the image as PNG into memory. The caller writes the bytes out through WriteExportFile,
// so this function never touches a file.
QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

// The object names given to AddMenuItem let tests find each entry. Ctrl+C is bound only to the
// clipboard entry.
ExportMenu::ExportMenu(MainWindow& window) : window_(window) {
    QMenu& menu = *window.menuBar()->addMenu(QStringLiteral("E&xport"));
    menu.setObjectName(QStringLiteral("ExportMp"));
    AddMenuItem(menu, "ExportImageMp", "Diagramm als &Bild...", [this] { ExportImageMpClick(); });
    AddMenuItem(menu, "ExportCsvMp", "&Daten als CSV...", [this] { ExportCsvMpClick(); });
    AddMenuItem(menu, "ExportStatisticsMp", "Statistik als CSV...",
                [this] { ExportStatisticsMpClick(); });
    AddMenuItem(menu, "PrintMp", "&Drucken...", [this] { PrintMpClick(); });
    QAction* copy = AddMenuItem(menu, "CopyChartMp", "In die &Zwischenablage kopieren",
                                [this] { CopyChartMpClick(); });
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
}

ExportMenu::~ExportMenu() = default;

// Runs the handler through the window's prompter, so any exception a menu command throws is shown
// in an error box.
void ExportMenu::Guarded(const std::function<void()>& handler) {
    chartlog::Guarded(window_.Prompt(), handler);
}

// The file name is chosen first and the image kind is read from its path. The view is scrolled to
// the top only after a known kind is found, so a cancelled dialog or an unknown extension leaves
// the window untouched.
void ExportMenu::ExportImageMpClick() {
    Guarded([this] {
        Workspace& ws = window_.Ws();
        Prompter& prompter = window_.Prompt();
        std::string path;
        if (!ChooseExportFile(ws, prompter, text::ImageFilter, ".png", path)) return;
        const ImageKind kind = ImageKindOf(path);
        if (kind == ImageKind::Unknown) {
            prompter.ShowError(text::ImageFormatHint);
            return;
        }
        WholeView whole(ws, window_.ViewPg());
        QByteArray bytes;
        // Only PNG goes through a raster image. SVG and PDF are painted onto their own vector
        // canvases at the same box, and Finish() returns the finished document bytes.
        if (kind == ImageKind::Png) {
            bytes = PngBytes(whole.Image());
        } else if (kind == ImageKind::Svg) {
            SvgCanvas svg(whole.Size());
            PaintChart(ws, svg.Paint(), whole.Box());
            bytes = svg.Finish();
        } else {
            PdfCanvas pdf(whole.Size());
            PaintChart(ws, pdf.Paint(), whole.Box());
            bytes = pdf.Finish();
        }
        WriteExportFile(prompter, path,
                        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    });
}

void ExportMenu::ExportCsvMpClick() {
    Guarded([this] { chartlog::ExportCsvMpClick(window_.Ws(), window_.Prompt()); });
}

void ExportMenu::ExportStatisticsMpClick() {
    Guarded([this] {
        const Workspace& ws = window_.Ws();
        Prompter& prompter = window_.Prompt();
        std::string path;
        // The suggested file name is the statistics suffix with ".csv" appended.
        if (!ChooseExportFile(ws, prompter, text::CsvFilter,
                              std::string(text::StatisticsFileSuffix) + ".csv", path))
            return;
        WriteExportFile(prompter, path,
                        BuildStatisticsCsv(window_.ViewPg().ViewStatistics(Now()), ws.FmtSettings));
    });
}

// The printer is created lazily on first use and then kept. Settings changed in the preview or
// print dialog therefore carry over to the next print.
QPrinter& ExportMenu::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
        printer_->setDocName(QStringLiteral("Chartlog"));
    }
    return *printer_;
}

// Worked example: a page 4000 device pixels wide and a box 800 wide give scale 5. A page 2800
// pixels high then holds 560 chart units. PagesOf splits the view into bands of at most that
// height.
void ExportMenu::PrintChart(QPrinter& printer) {
    Guarded([&] {
        Workspace& ws = window_.Ws();
        QPainter painter;
        // WholeView is created only after begin() has succeeded, so a printer that cannot be
        // opened leaves the window's scroll position as it was.
        if (!painter.begin(&printer)) {
            window_.Prompt().ShowError(text::PrinterNotOpened);
            return;
        }
        // Every row at the window's width, scaled to the page width; what
        // does not fit goes on further pages, each broken between rows and
        // headed by the time axis again.
        WholeView whole(ws, window_.ViewPg());
        const PaintBox box = whole.Box();
        // The printable area in device pixels at the printer's resolution, since painting is done
        // in those units before scaling.
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const double scale = page.width() / box.Width;
        const PrintPages pages = PagesOf(ws, box, static_cast<int>(page.height() / scale));
        for (size_t i = 0; i < pages.size(); ++i) {
            // From the second page on, a new page is started first. If newPage fails, printing
            // stops and the pages already painted are kept.
            if (i > 0 && !printer.newPage()) break;
            const PrintPage& p = pages[i];
            painter.save();
            painter.scale(scale, scale);
            // The whole chart is painted but clipped to the header band, so only the time axis
            // shows at the top of each continuation page.
            if (p.From > 0) {
                painter.setClipRect(QRect(0, 0, box.Width, ws.HeaderHeight + 1));
                QtCanvas header(painter, QSize(box.Width, box.Height), QtCanvas::Mode::Vector);
                PaintChart(ws, header, box);
            }
            // Example: a header 30 units high and a page with From=500 give top=31. The
            // translation by 31-500 moves chart row 500 to just below the header, and the clip
            // shows To-From units from there.
            const int top = p.From > 0 ? ws.HeaderHeight + 1 : 0;
            painter.setClipRect(QRect(0, top, box.Width, p.To - p.From));
            painter.translate(0, top - p.From);
            QtCanvas canvas(painter, QSize(box.Width, box.Height), QtCanvas::Mode::Vector);
            PaintChart(ws, canvas, box);
            // The restore undoes this page's scale, clip and translation before the next page is
            // painted.
            painter.restore();
        }
    });
}

// The preview emits paintRequested every time it needs the pages, for example after the
// orientation is changed. Each request runs PrintChart anew on the printer the dialog hands in.
void ExportMenu::PrintMpClick() {
    QPrintPreviewDialog preview(&Printer(), &window_);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* printer) { PrintChart(*printer); });
    preview.exec();
}

void ExportMenu::CopyChartMpClick() {
    Guarded([this] {
        WholeView whole(window_.Ws(), window_.ViewPg());
        // The copied image holds every row, not only those scrolled into view, the same as the PNG
        // export.
        QGuiApplication::clipboard()->setImage(whole.Image());
    });
}

}  // namespace chartlog
