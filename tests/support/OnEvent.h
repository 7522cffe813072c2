#pragma once
// Runs an action when an object (or, watching the application, any object)
// gets an event of a type: a test acts on what the program does instead of
// looking again and again.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>

class OnEvent : public QObject {
public:
    OnEvent(QObject* watched, QEvent::Type type, std::function<void(QObject*)> action)
        : watched_(watched), type_(type), action_(std::move(action)) {
        watched_->installEventFilter(this);
    }
    ~OnEvent() override { watched_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == type_) action_(object);
        return false;
    }

private:
    QObject* watched_;
    QEvent::Type type_;
    std::function<void(QObject*)> action_;
};
