#pragma once

#include <QString>
#include <exception>

// What the error windows tell the user about a failure: what went wrong and
// what to do about it. TfrmErrorDB shows the pair with an empty line between.
struct ErrorExplanation
{
    QString explanation;
    QString recommendation;

    // The three lines of MemoMes.
    QString memoText() const;
    bool operator==(const ErrorExplanation &other) const = default;
};

// "Ошибка при работе с базой данных" and the pointer to the internal message.
ErrorExplanation GenericDatabaseExplanation();

// An error that reached the program-wide handler. A required field left empty
// ("Field 'NAME' must have a value") is named; a refused apply (ApplyError) is
// explained from the server's words like a reference book's failed update;
// other database errors get the generic pair, any other error "Ошибка в программе.".
ErrorExplanation ExplainException(const std::exception &error);

// The server's message of a failed update. Only the violation the message
// starts with counts (an optional "Database Server Error: " before it):
// constraint kind and name decide, the table the server names does not.
// Anything else gets the generic pair.
ErrorExplanation ExplainServerMessage(const QString &serverText);

// The text of an error as the user reads it (DatabaseError::message() for
// database errors, what() otherwise).
QString ErrorMessage(const std::exception &error);

// What TfrmErrorMes shows for an error that is not a database error.
QString ProgramErrorText(const std::exception &error);

// MemoOriginal: a heading, a dashed line, then the message itself.
QString InternalErrorText(const QString &message);
