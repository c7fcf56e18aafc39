#pragma once

#include <QString>
#include <stdexcept>

// A report that cannot be loaded, saved, computed or written. message() is a
// Russian text fit to show to the user as is: it names the file, or the object
// and the expression that failed.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A field or dataset the template names that is not there. Rendering goes on:
// the object prints cellText() and the message becomes a warning.
class ReportMissingDataError : public ReportError
{
public:
    ReportMissingDataError(const QString &message, const QString &cellText)
        : ReportError(message), m_cellText(cellText) {}
    QString cellText() const { return m_cellText; }

private:
    QString m_cellText;
};
