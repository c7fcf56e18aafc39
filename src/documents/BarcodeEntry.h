#pragma once

#include <QString>
#include <array>
#include <optional>

class DocumentEditor;
class Session;

// A barcode typed or scanned into an open document: the goods it names joins
// the lines with quantity 1, or its line gets one more. The same checks as the
// line dialog's stand in front (stock control, limits), and what they refuse
// leaves the lines as they were.
class BarcodeEntry
{
public:
    explicit BarcodeEntry(DocumentEditor &editor);

    enum class Result { Added, Increased, Unknown, Refused };
    struct Outcome
    {
        Result result = Result::Unknown;
        QString message; // for Unknown and Refused
    };
    Outcome enter(const QString &code);

    // The goods a barcode names: its main barcode, else an additional one,
    // which also names the goods' parameters.
    struct Goods
    {
        int id = -1;
        std::array<int, 4> params{-1, -1, -1, -1};
        bool withParams = false;
    };
    static std::optional<Goods> find(Session &session, const QString &code);

private:
    // The row of the goods' line with the same parameters and no serial; -1 none.
    int lineOf(const Goods &goods) const;

    DocumentEditor &m_editor;
};
