#pragma once

#include <QDate>
#include <QString>
#include <optional>

// What the warehouse dialog of "fill from stock" chose.
struct FillFromStockChoice
{
    int skladId = -1;
    int nomenkVar = 0; // 0 all goods, 1 one goods item, 2 one group, 3 the group with its subgroups
    int tovarId = -1;
    int tovarGrId = -1;
    QString sortVar = QStringLiteral("NAME"); // or "ARTIKUL"
};

class DocumentDesk;
class Session;

enum class CreateMode { Empty = 0, FromSource = 1, FromStock = 2 };

// A new document of kind, stored at once (header, and lines when based on a
// source or filled from stock), then opened in the editor. Returns its id, or
// -1 when the user may not create the kind. Throws DatabaseError when the
// database refuses; nothing of the document is stored then. The desk (none:
// no windows) hears of it, opens the editor and asks "fill from stock".
int CreateDocument(Session &session, int kind, CreateMode mode, int orderId = -1, int sourceId = -1, DocumentDesk *desk = nullptr);
// A document of newKind made from the open document sourceId ("Создать" menu);
// an order becomes the new document's order.
int CreateDerivedDocument(Session &session, int newKind, int sourceId, DocumentDesk *desk = nullptr);
// A new document repeating the header and lines of sourceId; -1 when refused.
int CopyDocument(Session &session, int sourceId, DocumentDesk *desk = nullptr);
// Asks, then deletes a document (its lines go with it). False when refused or not confirmed.
bool DeleteDocument(Session &session, int docId);

// The date a new document gets: today inside the period, else its last day.
QDate NewDocumentDate(const QDate &today, const QDate &periodStart, const QDate &periodEnd);
