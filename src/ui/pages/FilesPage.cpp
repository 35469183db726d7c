/*
 * Builds the files tab and keeps it in step with the workspace. The constructor lays out the file
 * fields, the central unit group, the refresh-mode radio group, the interval spin box, the refresh
 * button and the follow check box, then wires each one to a handler. Edits are copied into the
 * workspace as the user types (Follow). Leaving a field, clicking or choosing calls the chartlog
 * core function of the same name and mirrors the resulting workspace back into the controls. File
 * paths travel as UTF-8 and the central unit's texts as Windows-1252, and Refill reads the whole
 * workspace into the controls, so every control must exist before the constructor's final Refill.
 */
#include "ui/pages/FilesPage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "central/CentralLink.h"
#include "central/CentralTypes.h"
#include "central/RefreshTimer.h"
#include "model/ViewCommands.h"
#include "model/Workspace.h"
#include "platform/Prompter.h"
#include "platform/qt/QtText.h"
#include "ui/ControlNames.h"
#include "ui/HistWatcher.h"
#include "ui/SpeedButtonIcons.h"

namespace chartlog {

namespace {

// kModeTexts and kModeNames are indexed together. BuildModeGroup gives radio button i the id i, so
// the id is the RefreshMode value that Refill checks and HistFileModeRGClick passes on. A new mode
// needs kModeCount and both arrays to grow together.
constexpr int kModeCount = 6;
const char* const kModeTexts[kModeCount] = {
    "nur beim Start PC-Datei mit Zentraldatei überschreiben",
    "im Zeitintervall PC-Datei mit Zentraldatei überschreiben",
    "nur beim Start aus Zentrale aktualisieren, Zentralendatei löschen",
    "im Zeitintervall aus Zentrale aktualisieren, Zentralendatei löschen",
    "PC-Modus (PC als Zentrale), Anzeige nicht aktualisieren",
    "PC-Modus (PC als Zentrale), Anzeige im Zeitintervall aktualisieren",
};
const char* const kModeNames[kModeCount] = {
    "HistFileModeRB0", "HistFileModeRB1", "HistFileModeRB2",
    "HistFileModeRB3", "HistFileModeRB4", "HistFileModeRB5",
};

// The spin box's lower bound; the upper bound kMaxRefreshMins comes from an include.
constexpr int kMinRefreshMins = 1;

// Shown in both download labels until ShowLastDownload first sets them.
const QString kNotYet = QStringLiteral("...");

// The literals in this file are UTF-8 source text with umlauts, so they go through fromUtf8 rather
// than Latin-1.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// How the workspace holds an edit's text: the file paths in UTF-8, the
// central unit's texts in Windows-1252.
enum class Form { Ansi, Utf8 };

QString ToQ(const std::string& text, Form form) {
    return form == Form::Utf8 ? Utf8ToQString(text) : AnsiToQString(text);
}

// QString::toStdString yields UTF-8, which matches Utf8ToQString on the way in.
std::string FromQ(const QString& text, Form form) {
    return form == Form::Utf8 ? text.toStdString() : QStringToAnsi(text);
}

// Sets an edit's text from the workspace without losing the cursor when
// nothing changed.
void Mirror(QLineEdit* edit, const std::string& value, Form form = Form::Ansi) {
    const QString text = ToQ(value, form);
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

FilesPage::FilesPage(WindowContext& ctx, QWidget* parent) : Page(ctx, parent) {
    setObjectName(QStringLiteral("FilesPg"));
    // Two columns under the file fields, so the page fits the window's
    // designed height: the central unit on the left, the refresh on the right.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 6, 8, 6);
    page->setSpacing(3);
    BuildFileFields();

    auto* spgLb = BuddyLabel(Text("Projektdatei"), spgFileEd_, "SPGFileEd");
    auto* spgRow = new QHBoxLayout;
    spgRow->addWidget(spgFileEd_, 1);
    spgRow->addWidget(loadSpgSb_);
    page->addWidget(spgLb);
    page->addLayout(spgRow);

    auto* histLb = BuddyLabel(Text("History-Datei auf dem PC"), histFileEd_, "HistFileEd");
    auto* histRow = new QHBoxLayout;
    histRow->addWidget(histFileEd_, 1);
    histRow->addWidget(loadHistSb_);
    page->addWidget(histLb);
    page->addLayout(histRow);

    // The columns get stretch 1, so the two groups share whatever height the file rows leave.
    auto* columns = new QHBoxLayout;
    page->addSpacing(4);
    page->addLayout(columns, 1);
    columns->addWidget(BuildCentralGroup(), 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    columns->addLayout(right, 1);
    right->addWidget(BuildModeGroup());

    // The range is set before Refill sets the value. A stored value outside [kMinRefreshMins,
    // kMaxRefreshMins] is clamped by QSpinBox::setValue.
    autoRefreshTimeSe_ = new QSpinBox;
    autoRefreshTimeSe_->setRange(kMinRefreshMins, kMaxRefreshMins);
    auto* intervalLb = BuddyLabel(Text("Zeitintervall für automatische Aktualisierung"),
                                  autoRefreshTimeSe_, "AutoRefreshTimeSE");
    auto* minutesLb = PlainLabel(Text("Minuten"));
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(intervalLb);
    intervalRow->addWidget(autoRefreshTimeSe_);
    intervalRow->addWidget(minutesLb);
    intervalRow->addStretch(1);
    right->addLayout(intervalRow);

    refreshFilesBt_ = new QPushButton(Text("Historydatei &aktualisieren"));
    NameControl(refreshFilesBt_, "RefreshFilesBt", refreshFilesBt_->text());
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(refreshFilesBt_);
    buttonRow->addStretch(1);
    right->addLayout(buttonRow);
    followHistCb_ = new QCheckBox(Text("Anzeige sofort nachführen"));
    followHistCb_->setToolTip(
        Text("Neue Zeilen der History-Datei sofort anzeigen, ohne auf das Zeitintervall zu "
             "warten"));
    NameControl(followHistCb_, "FollowHistCB", followHistCb_->text());
    right->addWidget(followHistCb_);
    right->addStretch(1);
    // Created before Refill, which calls watcher_->SetOn.
    watcher_ = new HistWatcher(ctx_.Ws, ctx_.Link, ctx_.Prompt, this);

    // These run when the field is left; PageLeft's RunFocusedExit gives a still-focused field the
    // same treatment.
    OnExit(spgFileEd_, [this] { SPGFileEdExit(); });
    OnExit(histFileEd_, [this] { HistFileEdExit(); });
    OnExit(ipAdrEd_, [this] { IPAdrEdExit(); });
    OnExit(autoRefreshTimeSe_, [this] { AutoRefreshTimeSEExit(); });

    Workspace& ws = ctx_.Ws;
    // The two file paths are followed as UTF-8; the central unit's texts use the default
    // Windows-1252.
    Follow(spgFileEd_, ws.SPGFileEd, true);
    Follow(histFileEd_, ws.HistFileEd, true);
    Follow(ipAdrEd_, ws.IPAdrEd);
    Follow(ipPathCentEd_, ws.IPPathCentEd);
    Follow(nativePathCentEd_, ws.NativePathCentEd);
    // Every step of the spin box writes the workspace at once. The core and the host timer only
    // learn the value in AutoRefreshTimeSEExit.
    Connect(autoRefreshTimeSe_, &QSpinBox::valueChanged,
            [&ws](int minutes) { ws.AutoRefreshMins = minutes; });
    Connect(loadSpgSb_, &QToolButton::clicked, [this] { LoadSPGSBClick(); });
    Connect(loadHistSb_, &QToolButton::clicked, [this] { LoadHistSBClick(); });
    // QComboBox::activated fires only on a user choice, so the setCurrentIndex in Refill never
    // calls CentralTypeCBClick and the stored paths are not rewritten.
    Connect(centralTypeCb_, &QComboBox::activated, [this] { CentralTypeCBClick(); });
    // idClicked fires only for user clicks, not for the setChecked calls in Refill.
    Connect(histFileModeRg_, &QButtonGroup::idClicked, [this] { HistFileModeRGClick(); });
    Connect(refreshFilesBt_, &QPushButton::clicked, [this] { RefreshFilesBtClick(); });
    // clicked, unlike toggled, is not emitted by setChecked, so Refill does not re-enter this
    // handler.
    Connect(followHistCb_, &QCheckBox::clicked, [this](bool on) { FollowHistCBClick(on); });

    Refill();
}

// Keeps the workspace's copy of an edit's text current while the user
// types, so the timer and the menu always see what the field shows.
void FilesPage::Follow(QLineEdit* edit, std::string& target, bool utf8) {
    const Form form = utf8 ? Form::Utf8 : Form::Ansi;
    // textEdited fires only for user edits, not for setText, so Mirror never echoes into the
    // workspace. `target` is captured by reference and must outlive the edit.
    Connect(edit, &QLineEdit::textEdited,
            [&target, form](const QString& text) { target = FromQ(text, form); });
}

void FilesPage::BuildFileFields() {
    spgFileEd_ = new QLineEdit;
    loadSpgSb_ = new QToolButton;
    loadSpgSb_->setIcon(OpenFileIcon());
    NameSpeedButton(loadSpgSb_, "LoadSPGSB", Text("Projektdatei auswählen"));
    histFileEd_ = new QLineEdit;
    loadHistSb_ = new QToolButton;
    loadHistSb_->setIcon(OpenFileIcon());
    NameSpeedButton(loadHistSb_, "LoadHistSB", Text("History-Datei auswählen"));
}

QWidget* FilesPage::BuildCentralGroup() {
    auto* group =
        new QGroupBox(Text("externe Zentrale ( nicht relevant wenn PC als Zentrale "
                           "benutzt wird )"));
    NameControl(group, "CentralGB", group->title());
    auto* grid = new QGridLayout(group);

    centralTypeCb_ = new QComboBox;
    // The combo index equals the CentralType index i, which Refill and CentralTypeCBClick rely on.
    for (int i = 0; i < kCentralTypeCount; ++i) centralTypeCb_->addItem(Text(CentralType(i).Text));
    ipAdrEd_ = new QLineEdit;
    ipPathCentEd_ = new QLineEdit;
    nativePathCentEd_ = new QLineEdit;
    struct Row {
        const char* Label;
        QWidget* Control;
        const char* Name;
    };
    const Row rows[] = {
        {"Typ der Zentrale", centralTypeCb_, "CentralTypeCB"},
        {"IP-Adresse der Zentrale", ipAdrEd_, "IPAdrEd"},
        {"Webserver-Pfad zur Historydatei auf der Zentrale", ipPathCentEd_, "IPPathCentEd"},
        {"Pfad zur Historydatei auf der Zentrale", nativePathCentEd_, "NativePathCentEd"},
    };
    // Each label above its field: the column is narrow for the long labels.
    grid->setVerticalSpacing(1);
    int r = 0;
    for (const Row& row : rows) {
        // Each entry takes two grid rows, label then field, both spanning the two columns. Four
        // entries leave r at 8 after the loop.
        grid->addWidget(BuddyLabel(Text(row.Label), row.Control, row.Name), r++, 0, 1, 2);
        grid->addWidget(row.Control, r++, 0, 1, 2);
    }
    // With r at 8, grid row 8 becomes a 4-pixel gap and r moves to 9 for the download row.
    grid->setRowMinimumHeight(r++, 4);

    auto* lastLb = PlainLabel(Text("Letzter Download "), Text("Letzter Download"));
    downloadBytesLb_ = ValueLabel("DownloadBytesLb", kNotYet);
    downloadBytesLb_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for nine digits, so the row does not shift as the byte count grows.
    downloadBytesLb_->setMinimumWidth(
        downloadBytesLb_->fontMetrics().horizontalAdvance(QStringLiteral("999999999")));
    auto* atLb = PlainLabel(Text("Bytes am"));
    downloadTimeLb_ = ValueLabel("DownloadTimeLb", kNotYet);
    auto* downloadRow = new QHBoxLayout;
    downloadRow->setSpacing(6);
    downloadRow->addWidget(lastLb);
    downloadRow->addWidget(downloadBytesLb_);
    downloadRow->addWidget(atLb);
    downloadRow->addWidget(downloadTimeLb_);
    downloadRow->addStretch(1);
    grid->addLayout(downloadRow, r, 0, 1, 2);
    // An empty stretching row below the download row (row 10) keeps the content at the top of the
    // group.
    grid->setRowStretch(r + 1, 1);
    return group;
}

QWidget* FilesPage::BuildModeGroup() {
    auto* group = new QGroupBox(Text("Aktuelle Historydatei"));
    NameControl(group, "HistFileModeRG", group->title());
    auto* column = new QVBoxLayout(group);
    column->setSpacing(2);
    histFileModeRg_ = new QButtonGroup(group);
    for (int i = 0; i < kModeCount; ++i) {
        auto* rb = new QRadioButton(Text(kModeTexts[i]));
        NameControl(rb, kModeNames[i], rb->text());
        histFileModeRg_->addButton(rb, i);
        column->addWidget(rb);
    }
    return group;
}

void FilesPage::Refill() {
    const Workspace& ws = ctx_.Ws;
    MirrorFileFields();
    // Selecting the type here is no user's choice: the paths stay as stored.
    centralTypeCb_->setCurrentIndex(
        ws.CentralType >= 0 && ws.CentralType < kCentralTypeCount ? ws.CentralType : -1);
    Mirror(ipAdrEd_, ws.IPAdrEd);
    Mirror(ipPathCentEd_, ws.IPPathCentEd);
    Mirror(nativePathCentEd_, ws.NativePathCentEd);
    // button() returns null for an id no button has, for example a RefreshMode outside 0..5.
    if (QAbstractButton* rb = histFileModeRg_->button(ws.RefreshMode)) {
        rb->setChecked(true);
    } else if (QAbstractButton* checked = histFileModeRg_->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
        // briefly to show no mode at all.
        histFileModeRg_->setExclusive(false);
        checked->setChecked(false);
        histFileModeRg_->setExclusive(true);
    }
    // Blocks valueChanged until the end of Refill, so a clamped value is not written back into
    // ws.AutoRefreshMins.
    const QSignalBlocker block(autoRefreshTimeSe_);
    autoRefreshTimeSe_->setValue(ws.AutoRefreshMins);
    // setChecked emits no clicked signal, so the watcher is switched here directly to match the
    // flag.
    followHistCb_->setChecked(ws.FollowHistory);
    watcher_->SetOn(ws.FollowHistory);
}

void FilesPage::MirrorFileFields() {
    Mirror(spgFileEd_, ctx_.Ws.SPGFileEd, Form::Utf8);
    Mirror(histFileEd_, ctx_.Ws.HistFileEd, Form::Utf8);
}

void FilesPage::PageLeft() {
    RunFocusedExit();
}

void FilesPage::ShowLastDownload(long long bytes, const std::string& when) {
    SetCaption(downloadBytesLb_, QString::number(bytes));
    SetCaption(downloadTimeLb_, AnsiToQString(when));
}

void FilesPage::LoadSPGSBClick() {
    Workspace& ws = ctx_.Ws;
    // The workspace gets exactly what the field shows before the core call. A false result means
    // nothing changed, so nothing is mirrored or refilled.
    ws.SPGFileEd = spgFileEd_->text().toStdString();
    if (!chartlog::LoadSPGSBClick(ws, ctx_.Prompt, ctx_.Host.ViewHooks().ReadProject)) return;
    MirrorFileFields();
    // The project list and perhaps the view changed under the other pages.
    ctx_.Host.RefillPages();
}

void FilesPage::LoadHistSBClick() {
    Workspace& ws = ctx_.Ws;
    ws.HistFileEd = histFileEd_->text().toStdString();
    // The field shows the choice before the reload, which may take a while.
    chartlog::LoadHistSBClick(ws, ctx_.Prompt, [this](bool fetch) {
        MirrorFileFields();
        ctx_.Link.Reload(fetch);
    });
}

void FilesPage::SPGFileEdExit() {
    Workspace& ws = ctx_.Ws;
    ws.SPGFileEd = spgFileEd_->text().toStdString();
    const bool changed =
        chartlog::SPGFileEdExit(ws, ctx_.Prompt, ctx_.Host.ViewHooks().ReadProject);
    // Mirrored whether or not anything changed, so any correction the core made to the path shows
    // in the field.
    MirrorFileFields();
    // The project list and perhaps the view changed under the other pages.
    if (changed) ctx_.Host.RefillPages();
}

void FilesPage::HistFileEdExit() {
    ctx_.Ws.HistFileEd = histFileEd_->text().toStdString();
    chartlog::HistFileEdExit(ctx_.Ws, ctx_.Prompt);
    MirrorFileFields();
}

void FilesPage::CentralTypeCBClick() {
    Workspace& ws = ctx_.Ws;
    // The core rewrites only the two path fields from the chosen type, so only those are mirrored;
    // the address stays as typed.
    chartlog::CentralTypeCBClick(ws, centralTypeCb_->currentIndex());
    Mirror(ipPathCentEd_, ws.IPPathCentEd);
    Mirror(nativePathCentEd_, ws.NativePathCentEd);
}

void FilesPage::IPAdrEdExit() {
    Workspace& ws = ctx_.Ws;
    // The address is stored as Windows-1252, and the core's version is mirrored back after it has
    // handled it.
    ws.IPAdrEd = QStringToAnsi(ipAdrEd_->text());
    chartlog::IPAdrEdExit(ws);
    Mirror(ipAdrEd_, ws.IPAdrEd);
}

void FilesPage::HistFileModeRGClick() {
    const int mode = histFileModeRg_->checkedId();
    // checkedId is -1 when no button is checked, which Refill can leave for an unknown mode.
    if (mode < 0) return;
    // The core returns the timer setting for the chosen mode, and the host applies it.
    ctx_.Host.ApplyRefreshTimer(chartlog::HistFileModeRGClick(ctx_.Ws, mode));
}

void FilesPage::AutoRefreshTimeSEExit() {
    // interpretText commits text typed but not yet confirmed, so value() matches what the box
    // shows.
    autoRefreshTimeSe_->interpretText();
    ctx_.Host.SetRefreshInterval(
        chartlog::AutoRefreshTimeSEExit(ctx_.Ws, autoRefreshTimeSe_->value()));
}

void FilesPage::RefreshFilesBtClick() {
    Workspace& ws = ctx_.Ws;
    // The central texts are copied in case no field was left before the click, so the refresh uses
    // what the fields show.
    ws.IPAdrEd = QStringToAnsi(ipAdrEd_->text());
    ws.IPPathCentEd = QStringToAnsi(ipPathCentEd_->text());
    ws.NativePathCentEd = QStringToAnsi(nativePathCentEd_->text());
    const RefreshButtonReport report = ctx_.Link.RefreshFilesBtClick();
    // A failed check moves the focus to the field that has to be corrected.
    if (report.Check == RefreshCheck::BadAddress)
        ipAdrEd_->setFocus(Qt::OtherFocusReason);
    else if (report.Check == RefreshCheck::BadWebPath)
        ipPathCentEd_->setFocus(Qt::OtherFocusReason);
}

void FilesPage::FollowHistCBClick(bool on) {
    // The workspace flag and the watcher are kept in step, as Refill does.
    ctx_.Ws.FollowHistory = on;
    watcher_->SetOn(on);
}

}  // namespace chartlog
