#pragma once

#include <QDialog>

class Session;
class GroupGoodsBrowser;

// "Выбор товара": the group tree and the goods of the selected group; Ctrl+F searches.
// The host sets TovarID and GroupID; on OK TovarID holds the chosen goods.
class TfrmSelTovar : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelTovar(Session &session, QWidget *parent = nullptr);

    int TovarID = -1;
    int GroupID = -1;

    GroupGoodsBrowser *browser() const { return m_browser; }
    void search(); // Ctrl+F
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Session &m_session;
    GroupGoodsBrowser *m_browser;
};
