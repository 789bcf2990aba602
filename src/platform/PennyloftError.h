// The one exception type of the program: a failure with a message a user can read.
#pragma once

#include <QString>
#include <stdexcept>

class PennyloftError : public std::runtime_error
{
public:
    explicit PennyloftError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
