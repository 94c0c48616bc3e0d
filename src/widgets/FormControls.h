#pragma once
// Control kinds of the window layouts that Qt has no widget for: the colour button, whose face
// shows its colour and is the value it holds; the option button drawn as a push button, whose
// caption wraps over several lines like the other buttons of the layouts; and check boxes and
// option buttons and labels whose caption wraps within their width (drawn by CaptionText.h).

#include "reslib/OleColor.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

class ColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit ColorButton(QWidget* parent = nullptr);

    OleColor faceColor() const { return m_face; }
    void setFaceColor(OleColor c);

signals:
    // The face has changed, by a dialog or from code.
    void faceColorChanged(OleColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OleColor m_face = 0x00C0C0C0;
};

// Checkable; stays down while selected. Exclusivity comes from the button group it is put in.
class PushOptionButton : public QPushButton {
    Q_OBJECT

public:
    explicit PushOptionButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_holder;
};

// The whole rectangle is clickable, caption lines included.
class WrapRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit WrapRadioButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

class WrapCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit WrapCheckBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// A label drawn by CaptionText.h: wrapped, one line per font pixel size, starting at the top
// unless its alignment says otherwise. Pictures and rich text are drawn as QLabel draws them.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    explicit CaptionLabel(const QString& caption, QWidget* parent = nullptr);

    // The control that sits in the caption's blank: the caption flows around it
    // (captiontext::aroundHolder). nullptr: wrapped as usual.
    void setBlankHolder(QWidget* holder);
    QWidget* blankHolder() const { return m_holder; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_holder;
};
