/*
 * Attaches a key-press filter to an edit. onKeyDown installs a KeyDownFilter whose Qt parent is
 * the edit, so it is deleted with the edit. Each key press reaching that edit has both Enter keys
 * folded to VK_RETURN, then the handler runs inside guarded().
 */
#include "platform/key_down.h"

#include "platform/message_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

class KeyDownFilter : public QObject {
public:
    KeyDownFilter(QWidget *edit, KeyDownHandler handler)
        : QObject(edit), edit_(edit), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == edit_ && event->type() == QEvent::KeyPress) {
            const auto *press = static_cast<QKeyEvent *>(event);
            int key = (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter)
                ? VK_RETURN
                : press->key();
            const Qt::KeyboardModifiers shift = press->modifiers();
            guarded([&] { handler_(edit_, key, shift); });
        }
        // Returning false lets the edit still receive the key; a handler's change to key is not
        // passed back to the event.
        return false;
    }

private:
    QWidget *edit_;
    KeyDownHandler handler_;
};

} // namespace

void onKeyDown(QWidget *edit, KeyDownHandler handler)
{
    edit->installEventFilter(new KeyDownFilter(edit, std::move(handler)));
}

} // namespace platform
