#pragma once
// Connects a signal to a handler through guarded(): an error that escapes the
// handler is shown in the error box and never crosses Qt's event loop.
//
//   platform::guardedConnect(BtnPrint, &QPushButton::clicked,
//                            this, &TMainForm::BtnPrintClick);

#include "platform/widgets/message_box.h"

#include <QObject>
#include <type_traits>

namespace platform {

// A member handler that takes no arguments; the signal's arguments are dropped.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection guardedConnect(Sender *sender, Signal signal, Receiver *receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver, [receiver, handler]() {
        guarded([receiver, handler] {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (receiver->*handler)();
            else
                handler();
        });
    });
}

} // namespace platform
