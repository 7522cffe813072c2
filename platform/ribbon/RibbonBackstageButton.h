#pragma once
// A backstage page's button: a title line over an optional grey subtitle
// that wraps, the whole face one click target.
#include <QPushButton>

class QLabel;

class RibbonBackstageButton : public QPushButton {
    Q_OBJECT
public:
    explicit RibbonBackstageButton(const QString& title, const QString& subtitle = QString(),
                                   QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setTitle(const QString& title);

private:
    QLabel* title_;
    QLabel* subtitle_;
};
