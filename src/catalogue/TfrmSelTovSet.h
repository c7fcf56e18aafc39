#pragma once

#include "GoodsSet.h"

#include <QDialog>

class Session;
class DataSet;
class GroupGoodsBrowser;
class QListWidget;

// "Выбор набора товаров": goods picked from the group tree into a set. The host copies
// its ids in with setIds before exec() and takes ids() back on OK only.
class TfrmSelTovSet : public QDialog
{
    Q_OBJECT
public:
    // goodsLookup: the goods lookup (ID, ARTIKUL, NAME) naming the set's items;
    // the shared one when not given.
    explicit TfrmSelTovSet(Session &session, QWidget *parent = nullptr, DataSet *goodsLookup = nullptr);

    void setIds(const QVector<int> &ids) { m_set = GoodsSet(ids); }
    QVector<int> ids() const { return m_set.ids(); }

    void addCurrent();    // "Добавить в набор"
    void removeSelected(); // "Удалить из набора"
    void search();         // Ctrl+F

    GroupGoodsBrowser *browser() const { return m_browser; }
    QListWidget *setList() const { return m_list; }
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Session &m_session;
    DataSet *m_lookup;
    GoodsSet m_set;
    GroupGoodsBrowser *m_browser;
    QListWidget *m_list;
};
