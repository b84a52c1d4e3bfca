#pragma once
// Key-down handlers of edits: the handler receives the key's code (13 for
// either Enter key, as the key-down event of the earlier platform reported
// it) and the modifiers held. It runs through guarded(), and the key goes on
// to the edit as usual.

#include <QObject>
#include <Qt>

#include <functional>

class QWidget;

namespace platform {

constexpr int VK_RETURN = 13;

using KeyDownHandler = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;

// Calls `handler` for every key press that reaches `edit`.
void onKeyDown(QWidget *edit, KeyDownHandler handler);

} // namespace platform
