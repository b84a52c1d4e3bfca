#pragma once
// Error types of the program. Every error that a handler can meet derives from
// AppError, which carries the class name that the sign-in window reports
// ("Exception class name = ...") and the message shown in the error box.

#include <QString>
#include <stdexcept>

namespace platform {

class AppError : public std::runtime_error {
public:
    AppError(QString className, QString message)
        : std::runtime_error(message.toStdString()),
          className_(std::move(className)),
          message_(std::move(message))
    {
    }

    const QString &className() const { return className_; }
    const QString &message() const { return message_; }

private:
    QString className_;
    QString message_;
};

// Text that is no integer where one is needed (the port, a user group).
class ConvertError : public AppError {
public:
    explicit ConvertError(QString message) : AppError(QStringLiteral("EConvertError"), std::move(message)) {}
};

// A write to the settings file that the file system refused.
class IniFileError : public AppError {
public:
    explicit IniFileError(QString message) : AppError(QStringLiteral("EIniFileException"), std::move(message))
    {
    }
};

// Anything the database layer reports: connect, statement, field access.
class DatabaseError : public AppError {
public:
    explicit DatabaseError(QString message, unsigned int serverCode = 0)
        : AppError(QStringLiteral("EDatabaseError"), std::move(message)), serverCode_(serverCode)
    {
    }
    unsigned int serverCode() const { return serverCode_; }

private:
    unsigned int serverCode_;
};

} // namespace platform
