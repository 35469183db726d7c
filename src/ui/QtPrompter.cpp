/*
 * Runs the Prompter's dialogs (message box, text input, open and save file choice, colour and font
 * choice) as Qt dialogs, each modal over `owner_`. The helpers in the anonymous namespace turn the
 * shared message types into captions and icons, break message text into lines, and convert filter
 * strings and paths into Qt's forms. Each method writes its out-parameter only when the user
 * accepts, and otherwise returns false or a cancelling ModalResult. Paths arrive as UTF-8 and go
 * back with native separators, while font names and filters pass through the ANSI conversions.
 */
#include "ui/QtPrompter.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "model/Texts.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtText.h"

namespace chartlog {

namespace {

// Confirmation leaves the switch and reaches the final return, so it gets the confirmation
// caption, as does any value the switch does not list.
QString Caption(MsgType type) {
    switch (type) {
        case MsgType::Error:
            return QString::fromUtf8(text::ErrorCaption);
        case MsgType::Warning:
            return QString::fromUtf8(text::WarningCaption);
        case MsgType::Information:
            return QString::fromUtf8(text::InformationCaption);
        case MsgType::Confirmation:
            break;
    }
    return QString::fromUtf8(text::ConfirmationCaption);
}

// As in Caption, Confirmation and any unlisted type fall through to the question icon.
QMessageBox::Icon Icon(MsgType type) {
    switch (type) {
        case MsgType::Error:
            return QMessageBox::Critical;
        case MsgType::Warning:
            return QMessageBox::Warning;
        case MsgType::Information:
            return QMessageBox::Information;
        case MsgType::Confirmation:
            break;
    }
    return QMessageBox::Question;
}

// Message texts are broken into lines of at most this width, so the box
// never wraps them itself.
constexpr int kMessageWidth = 300;

// `text` with line breaks between words, each line at most `width` wide
// (a longer word stands alone); given breaks stay.
QString WrappedText(const QString& text, const QFontMetrics& fm, int width) {
    // Words are split on single spaces and gathered while the joined line stays within `width`.
    // The first word of a line is always taken, even when it is wider. For example, with "aaa bbb
    // ccc" where "aaa bbb" fits but "aaa bbb ccc" does not, the result is "aaa bbb\nccc".
    QStringList lines;
    for (const QString& given : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : given.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // The last line of each given paragraph is kept even when it is empty, so two line breaks
        // in a row still give an empty line.
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// The chosen file as the workspace holds paths: UTF-8 text.
std::string ChosenPath(const QString& file) {
    // `toStdString` yields UTF-8, and the separators are made native for the platform.
    return QDir::toNativeSeparators(file).toStdString();
}

// An empty `path` starts in `initialDir`. A relative path is joined under `initialDir` when one is
// given. An absolute path, or a relative one with no `initialDir`, is used as it stands.
QString StartPath(const std::string& initialDir, const std::string& path) {
    if (path.empty()) return Utf8ToQString(initialDir);
    QFileInfo info(Utf8ToQString(path));
    if (info.isRelative() && !initialDir.empty())
        return QDir(Utf8ToQString(initialDir)).filePath(info.filePath());
    return info.filePath();
}

// The file dialog's default extension: the filter's pattern's.
QString DefaultSuffix(const std::string& filter) {
    // `rfind` takes the last "*." pattern, so "Caption (*.EXT)|*.EXT" gives "EXT". A filter with
    // no "*." gives an empty suffix, and the dialog then adds no extension.
    const auto dot = filter.rfind("*.");
    return dot == std::string::npos ? QString() : AnsiToQString(filter.substr(dot + 2));
}

}  // namespace

QString QtPrompter::QtFilter(const std::string& filter) {
    // Only the part before the first '|' is kept: "Caption (*.EXT)|*.EXT" becomes "Caption
    // (*.EXT)", which Qt reads as a name followed by its pattern in parentheses. A filter with no
    // '|' is used whole.
    const auto bar = filter.find('|');
    return AnsiToQString(bar == std::string::npos ? filter : filter.substr(0, bar));
}

ModalResult QtPrompter::MessageBox(MsgType type, const std::string& text, int buttons) {
    // The box starts with no buttons. Its text is replaced further down by the wrapped form.
    QMessageBox box(Icon(type), Caption(type), Utf8ToQString(text), QMessageBox::NoButton, owner_);
    struct Choice {
        int Bit;
        const char* Text;
        QMessageBox::ButtonRole Role;
        ModalResult Result;
    };
    // The order of this table fixes both the order of the buttons and which button becomes the
    // default, since the first one made is the default.
    static const Choice kChoices[] = {
        {mbYes, text::YesButton, QMessageBox::YesRole, ModalResult::Yes},
        {mbNo, text::NoButton, QMessageBox::NoRole, ModalResult::No},
        {mbOK, text::OKButton, QMessageBox::AcceptRole, ModalResult::OK},
        {mbCancel, text::CancelButton, QMessageBox::RejectRole, ModalResult::Cancel},
    };
    std::vector<std::pair<QAbstractButton*, ModalResult>> made;
    for (const Choice& c : kChoices) {
        if (!(buttons & c.Bit)) continue;
        QPushButton* b = box.addButton(QString::fromUtf8(c.Text), c.Role);
        made.emplace_back(b, c.Result);
    }
    // When `buttons` holds none of the known bits, a lone OK button is added so that the box still
    // has a button and a result.
    if (made.empty())
        made.emplace_back(box.addButton(QString::fromUtf8(text::OKButton), QMessageBox::AcceptRole),
                          ModalResult::OK);
    // The default is the first button made. For example, mbYes|mbNo gives Yes as the default, and
    // mbOK|mbCancel gives OK.
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    // Qt wraps a long message in a text document that paints nothing above
    // its first line, and cuts the dots of a capital there ("Änderungen");
    // broken into lines here, the text stays plain and is drawn whole.
    box.setText(WrappedText(Utf8ToQString(text), QFontMetrics(box.font()), kMessageWidth));
    box.exec();
    // If no made button matches, the fall-back below applies. It returns Cancel when Cancel was
    // offered, and otherwise the default button's result: mbYes|mbNo closed without a button
    // yields Yes.
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    // Closed with the window's close box or Escape.
    return (buttons & mbCancel) ? ModalResult::Cancel : made.front().second;
}

// `value` is both the starting text and the result. It is written back as UTF-8 only after OK, and
// a cancel leaves it as it was.
bool QtPrompter::InputBox(const std::string& caption, const std::string& prompt,
                          std::string& value) {
    QInputDialog dialog(owner_);
    dialog.setWindowTitle(Utf8ToQString(caption));
    dialog.setLabelText(Utf8ToQString(prompt));
    dialog.setTextValue(Utf8ToQString(value));
    dialog.setOkButtonText(QString::fromUtf8(text::OKButton));
    dialog.setCancelButtonText(QString::fromUtf8(text::CancelButton));
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.textValue().toStdString();
    return true;
}

bool QtPrompter::OpenFileDialog(const std::string& filter, const std::string& initialDir,
                                std::string& path) {
    QFileDialog dialog(owner_, QString::fromUtf8(text::OpenCaption), StartPath(initialDir, path),
                       QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the dialog accept only a file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(DefaultSuffix(filter));
    // An accepted dialog with no selection counts as cancelled, so `path` stays unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = ChosenPath(dialog.selectedFiles().first());
    return true;
}

bool QtPrompter::SaveFileDialog(const std::string& filter, const std::string& initialDir,
                                std::string& path) {
    QFileDialog dialog(owner_, QString::fromUtf8(text::SaveAsCaption), StartPath(initialDir, path),
                       QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user type a new name. A name typed without an extension gets the filter's
    // default suffix.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(DefaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = ChosenPath(dialog.selectedFiles().first());
    return true;
}

bool QtPrompter::ColorDialog(TColor& color) {
    const QColor chosen =
        QColorDialog::getColor(ToQColor(color), owner_, QString::fromUtf8(text::ColorCaption));
    // `getColor` returns an invalid colour on cancel, which leaves `color` untouched. Only red,
    // green and blue are kept, so alpha is dropped.
    if (!chosen.isValid()) return false;
    color = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

bool QtPrompter::FontDialog(TFont& font) {
    QFont start(AnsiToQString(font.Name));
    // A size of zero or less opens the dialog at 8 points.
    start.setPointSize(font.Size > 0 ? font.Size : 8);
    start.setBold(font.Style & fsBold);
    start.setItalic(font.Style & fsItalic);
    start.setUnderline(font.Style & fsUnderline);
    start.setStrikeOut(font.Style & fsStrikeOut);
    QFontDialog dialog(start, owner_);
    // The non-native dialog is needed so that its group boxes exist as Qt widgets that can be
    // found and hidden below.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QString::fromUtf8(text::FontCaption));
    // The chart's fonts are chosen by face, style and size: the effects
    // group (underline, strike-out) is not offered.
    int effectsHeight = 0;
    // Every group box holding a check box counts as the effects group. Each such box is hidden,
    // and the tallest height among them is recorded.
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    for (QGroupBox* group : groups)
        if (!group->findChildren<QCheckBox*>().isEmpty()) {
            effectsHeight = std::max(effectsHeight, group->sizeHint().height());
            group->hide();
        }
    // The sample beside it keeps the room the effects gave it.
    for (QGroupBox* group : groups)
        if (group->isVisibleTo(&dialog)) group->setMinimumHeight(effectsHeight);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    font.Name = QStringToAnsi(chosen.family());
    // `pointSize` is -1 for a font sized in pixels, and the old size is kept in that case.
    font.Size = chosen.pointSize() > 0 ? chosen.pointSize() : font.Size;
    // The effects a view file holds stay as they were.
    std::uint8_t style = font.Style & (fsUnderline | fsStrikeOut);
    // For example, a Style of fsBold|fsUnderline with only italic chosen in the dialog becomes
    // fsUnderline|fsItalic.
    if (chosen.bold()) style |= fsBold;
    if (chosen.italic()) style |= fsItalic;
    font.Style = style;
    return true;
}

}  // namespace chartlog
