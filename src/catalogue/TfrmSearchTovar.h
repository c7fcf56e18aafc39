#pragma once

#include "GoodsSearch.h"
#include "platform/data/DataSet.h"

#include <QDialog>

class Session;
class QCheckBox;
class QLineEdit;

// "Поиск товара": by article, barcode and name, each with its own tick, exact match and
// case options. On OK TovarID and GroupID hold the goods chosen among those found.
class TfrmSearchTovar : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSearchTovar(Session &session, QWidget *parent = nullptr);

    int TovarID = -1;
    int GroupID = -1;

    // Reads the controls into a search.
    GoodsSearch search() const;
    // Runs the search; shows the result list or says nothing was found.
    void find();
    DataSet &found() { return m_found; }

private:
    struct Row
    {
        QCheckBox *use;
        QLineEdit *value;
        QCheckBox *exact;
        QCheckBox *caseSensitive;
    };
    Session &m_session;
    Row m_rows[GoodsSearch::ColumnCount];
    DataSet m_found;
};
