// Names of the controls on the pages: the object name every control carries
// (the name the system gives it, so tests and tools find it) and the name a
// screen reader reads: its caption, else its label's text, else its hint.
#pragma once

#include <QString>

class QLabel;
class QWidget;
class QAbstractButton;

namespace chartlog {

// The caption without its "&" accelerator marks ("&&" stays one "&").
QString PlainCaption(const QString& caption);

// Object name and accessible name of a control.
void NameControl(QWidget* control, const char* objectName, const QString& accessibleName);

// A label in front of `buddy`: the label's "&" key moves to it, and the
// control is read out by the label's text. `labelName` names the label too
// (for one that is shown and hidden with its control).
QLabel* BuddyLabel(const QString& text, QWidget* buddy, const char* buddyName,
                   const char* labelName = nullptr);

// A label with no control behind it, read out as `accessibleName` (empty:
// its text).
QLabel* PlainLabel(const QString& text, const QString& accessibleName = {});

// A label whose text is a value: the screen reader reads the value, so the
// accessible name follows the text.
void SetCaption(QLabel* label, const QString& text);
// A named label whose text is a value, showing `text` until the first one.
QLabel* ValueLabel(const char* objectName, const QString& text);

// A small button with a picture and a hint, read out by its hint.
void NameSpeedButton(QAbstractButton* button, const char* objectName, const QString& hint);

}  // namespace chartlog
