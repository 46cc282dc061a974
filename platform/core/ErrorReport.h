#pragma once
#include <QString>
#include <exception>

// A failure (or a message that takes the failure path) that ends the running
// handler. Only the handler guard catches it and shows its text in the error box.
class ErrorReport : public std::exception
{
public:
    explicit ErrorReport(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "ErrorReport"; }

private:
    QString m_message;
};

