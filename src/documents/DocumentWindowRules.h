#pragma once

#include "DocumentKinds.h"

#include <QVector>

class Rights;

// What the document window shows for a kind and a user; the window only
// applies it.
struct DocumentLayout
{
    enum class Direction { Warehouse, FromWarehouse, ToWarehouse };
    Direction direction = Direction::Warehouse; // the words after the kind: "склад", "со склада", "на склад"
    bool componentsShown = false;               // assembly and dismantling
    bool makeDocShown = false;                  // the "Создать" button
    QVector<DerivedDocument> makeKinds;         // its menu: the kinds the user may see
    bool printChequeShown = false;
    bool sumShown = false;                      // the document's cost sum
    bool columnsEnabled = false;                // setting up the lines' columns

    // oper: the kind's stock direction (negative out, positive in, 0 none).
    static DocumentLayout decide(int kind, int oper, const Rights &rights);
};

// Whether the warehouse box of a document may be changed: a transfer's
// source while editable; otherwise only when working at all warehouses.
bool WarehouseEditable(int kind, bool editable, int currentWarehouse);

// How the window closes. mode: how the close was asked for.
struct DocumentClosing
{
    enum class Mode { Frame, Save, Discard }; // the window's frame, "Сохранить", "Закрыть"
    enum class Question { None, Save, SaveChanges }; // "Сохранить документ?", "Документ был изменен. Сохранить документ?"
    enum class Outcome { Stay, Save, Discard, Close };

    // The question to ask first, if any.
    static Question question(Mode mode, bool modified);
    // Without a question the window closes, but a new document left untouched
    // is not kept.
    static Outcome withoutQuestion(bool isNew, bool editable);
    // answer: Yes, No or Cancel of the question asked.
    enum class Answer { Yes, No, Cancel };
    static Outcome afterAnswer(Answer answer, bool editable);
};
