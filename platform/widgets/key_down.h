#pragma once
// The key-down event of a widget, handled by a method that takes the sender,
// the key (by reference) and the modifier state:
//
//   platform::connectKeyDown(txtPassword, this, &TLoginForm::txtPasswordKeyDown);
//
// The handler runs when a key is pressed in the widget, before the widget
// takes it. A handler that sets Key to 0 consumes the key; otherwise the key
// goes on to the widget as usual. An error that escapes the handler is shown
// in the error box (guarded()).

#include "platform/widgets/message_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace platform {

using KeyDownHandler = std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;

// Lives as a child of the widget whose keys it watches.
class KeyDownFilter : public QObject {
public:
    KeyDownFilter(QWidget *widget, KeyDownHandler handler) : QObject(widget), handler_(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        int key = keyEvent->key();
        guarded([&] { handler_(watched, key, keyEvent->modifiers()); });
        return key == 0;
    }

private:
    KeyDownHandler handler_;
};

template <typename Receiver>
void connectKeyDown(QWidget *widget, Receiver *receiver,
                    void (Receiver::*handler)(QObject *, int &, Qt::KeyboardModifiers))
{
    new KeyDownFilter(widget, [receiver, handler](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
        (receiver->*handler)(sender, key, shift);
    });
}

} // namespace platform
