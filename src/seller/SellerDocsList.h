#pragma once

#include "documents/DocumentListFields.h"
#include "platform/data/DataSet.h"

#include <QStringList>
#include <QVector>

class Session;

// The seller's documents: the sales, sale returns, invoices and tax invoices
// of the current period and warehouse that the user may see, only the user's
// own unless the user may see the others' documents too.
class SellerDocsList
{
public:
    explicit SellerDocsList(Session &session);

    DataSet &docs() { return m_docs; }

    // The statement for the kinds the user may see (its first WHERE line).
    static QStringList Lines(const QVector<int> &visibleKinds);

    // Reads the list for the session's work state; throws DatabaseError.
    void open();
    void close();
    bool isOpen() const { return m_docs.isActive(); }
    // Reads again and selects id, else the document selected before, else
    // the row that took its place.
    void reload(int id = -1);

    int count() const;
    // The selected document; -1 when the list is closed or empty.
    int currentId() const;
    bool selectId(int id);

private:
    Session &m_session;
    DataSet m_docs;
    DocumentListFields m_fields;
};
