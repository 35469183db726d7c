/*
 * Sets the object and accessible names of controls and labels. Names built from a caption lose
 * their '&' marks through PlainCaption, while SetCaption, ValueLabel and PlainLabel take the text
 * as given.
 */
#include "ui/ControlNames.h"

#include <QAbstractButton>
#include <QLabel>

namespace chartlog {

QString PlainCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An '&' drops out and the next character is kept as it is: "&&" yields "&", "Sa&ve"
        // yields "Save"; a trailing lone '&' stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

void NameControl(QWidget* control, const char* objectName, const QString& accessibleName) {
    control->setObjectName(QString::fromUtf8(objectName));
    control->setAccessibleName(PlainCaption(accessibleName));
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy, const char* buddyName,
                   const char* labelName) {
    auto* label = new QLabel(text);
    // Without labelName the label gets only an accessible name and no object name.
    if (labelName)
        NameControl(label, labelName, text);
    else
        label->setAccessibleName(PlainCaption(text));
    label->setBuddy(buddy);
    // The buddy is read out by the label's text, not by its own.
    NameControl(buddy, buddyName, text);
    return label;
}

QLabel* PlainLabel(const QString& text, const QString& accessibleName) {
    auto* label = new QLabel(text);
    label->setAccessibleName(accessibleName.isEmpty() ? text : accessibleName);
    return label;
}

void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

QLabel* ValueLabel(const char* objectName, const QString& text) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromUtf8(objectName));
    SetCaption(label, text);
    return label;
}

void NameSpeedButton(QAbstractButton* button, const char* objectName, const QString& hint) {
    button->setToolTip(hint);
    NameControl(button, objectName, hint);
}

}  // namespace chartlog
