// The "E&xport" menu: the chart as a picture file, on the printer and on the
// clipboard, and the visible entries as CSV. Files and printer get the chart
// from the same repaint as the screen, on another canvas.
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

#include "app/MainWindow.h"
#include "chart/PrintPages.h"
#include "chart/Repaint.h"
#include "chart/RowLayout.h"
#include "model/ExportCommands.h"
#include "platform/Prompter.h"
#include "platform/qt/PdfCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/SvgCanvas.h"
#include "ui/pages/ChartPage.h"

namespace chartlog {

namespace {

// Repaints the chart of a box of `box`'s size onto `c`.
void PaintChart(Workspace& ws, Canvas& c, PaintBox box) {
    PaintContext ctx{ws, c, box, Now(), WalkMode::Auto};
    Repaint(ctx);
}

// Exports hold every row of the view, not only those the window shows: the
// paint box's width, as high as all rows from the first one need (as
// --render without --size). The window's own scroll position and layout are
// put back afterwards.
constexpr int kMaxExportHeight = 10000;

class WholeView {
public:
    WholeView(Workspace& ws, ChartPage& page) : ws_(ws), page_(page), topRow_(ws.TopRow) {
        ws_.TopRow = 0;
        box_ = {page.ChartBox().Width, HeightOfAllRows(ws_, kMaxExportHeight)};
    }
    ~WholeView() {
        ws_.TopRow = topRow_;
        page_.RepaintChart();
    }
    WholeView(const WholeView&) = delete;
    WholeView& operator=(const WholeView&) = delete;
    PaintBox Box() const { return box_; }
    QSize Size() const { return {box_.Width, box_.Height}; }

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

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

void MainWindow::BuildExportMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("E&xport"));
    menu->setObjectName(QStringLiteral("ExportMp"));
    auto item = [this, menu](const char* name, const char* caption, void (MainWindow::*slot)()) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return a;
    };
    item("ExportImageMp", "Diagramm als &Bild...", &MainWindow::ExportImageMpClick);
    item("ExportCsvMp", "&Daten als CSV...", &MainWindow::ExportCsvMpClick);
    item("PrintMp", "&Drucken...", &MainWindow::PrintMpClick);
    QAction* copy =
        item("CopyChartMp", "In die &Zwischenablage kopieren", &MainWindow::CopyChartMpClick);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
}

void MainWindow::ExportImageMpClick() {
    Guarded([this] {
        std::string path;
        if (!ChooseExportFile(ws_, *prompter_, kImageFilter, ".png", path)) return;
        const ImageKind kind = ImageKindOf(path);
        if (kind == ImageKind::Unknown) {
            prompter_->ShowError(
                "Das Diagramm wird als PNG, SVG oder PDF gespeichert: "
                "die Dateiendung .png, .svg oder .pdf wählt das Format.");
            return;
        }
        WholeView whole(ws_, *chartPage_);
        QByteArray bytes;
        if (kind == ImageKind::Png) {
            bytes = PngBytes(whole.Image());
        } else if (kind == ImageKind::Svg) {
            SvgCanvas svg(whole.Size());
            PaintChart(ws_, svg.Paint(), whole.Box());
            bytes = svg.Finish();
        } else {
            PdfCanvas pdf(whole.Size());
            PaintChart(ws_, pdf.Paint(), whole.Box());
            bytes = pdf.Finish();
        }
        WriteExportFile(*prompter_, path,
                        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    });
}

void MainWindow::ExportCsvMpClick() {
    Guarded([this] { chartlog::ExportCsvMpClick(ws_, *prompter_); });
}

QPrinter& MainWindow::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageOrientation(QPageLayout::Landscape);
        printer_->setDocName(QStringLiteral("Chartlog"));
    }
    return *printer_;
}

void MainWindow::PrintChart(QPrinter& printer) {
    Guarded([&] {
        QPainter painter;
        if (!painter.begin(&printer)) {
            prompter_->ShowError("Der Drucker konnte nicht geöffnet werden.");
            return;
        }
        // Every row at the window's width, scaled to the page width; what
        // does not fit goes on further pages, each broken between rows and
        // headed by the time axis again.
        WholeView whole(ws_, *chartPage_);
        const PaintBox box = whole.Box();
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const double scale = page.width() / box.Width;
        const PrintPages pages = PagesOf(ws_, box, static_cast<int>(page.height() / scale));
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 && !printer.newPage()) break;
            const PrintPage& p = pages[i];
            painter.save();
            painter.scale(scale, scale);
            if (p.From > 0) {
                painter.setClipRect(QRect(0, 0, box.Width, ws_.HeaderHeight + 1));
                QtCanvas header(painter, QSize(box.Width, box.Height), QtCanvas::Mode::Vector);
                PaintChart(ws_, header, box);
            }
            const int top = p.From > 0 ? ws_.HeaderHeight + 1 : 0;
            painter.setClipRect(QRect(0, top, box.Width, p.To - p.From));
            painter.translate(0, top - p.From);
            QtCanvas canvas(painter, QSize(box.Width, box.Height), QtCanvas::Mode::Vector);
            PaintChart(ws_, canvas, box);
            painter.restore();
        }
    });
}

void MainWindow::PrintMpClick() {
    QPrintPreviewDialog preview(&Printer(), this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintChart(*printer); });
    preview.exec();
}

void MainWindow::CopyChartMpClick() {
    Guarded([this] {
        WholeView whole(ws_, *chartPage_);
        QGuiApplication::clipboard()->setImage(whole.Image());
    });
}

}  // namespace chartlog
