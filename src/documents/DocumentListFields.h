#pragma once

#include "platform/data/DataSet.h"

#include <functional>

class Session;

// The fields a list of document headers shows beside its stored columns: the
// kind's name, the names of warehouses, counterparties, employees, objects,
// firms and users looked up by their ids, and the display of money, discount,
// receipt and delivery marks. The journal and the seller's list share them.
class DocumentListFields
{
public:
    // Defines the looked-up and calculated fields of docs, which must not be
    // open yet.
    DocumentListFields(Session &session, DataSet &docs);

    // The users' logins come from a list of their own, read with the documents.
    void openLookups();
    void closeLookups();
    // Labels and display of the stored columns, once the list was read.
    void setUpDisplay();

private:
    void calculate(DataSet &docs);

    Session &m_session;
    DataSet &m_docs;
    DataSet m_users;
};

// Reads a list of documents again through open() and selects, in turn, the
// document wanted (when given), the one selected before, or the row that
// took the place of the one selected before.
void ReopenKeepingDocument(DataSet &docs, const std::function<void()> &open, int wanted = -1);
