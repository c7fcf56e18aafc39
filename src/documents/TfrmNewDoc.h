#pragma once

#include "DocumentFactory.h"
#include "JournalRules.h"

#include <QDialog>
#include <QHash>

class QPushButton;
class QTabWidget;

// "Создать документ": one button per kind the user may create, grouped on
// pages; a button closes the dialog with the kind and the way to make it.
class TfrmNewDoc : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewDoc(const JournalRules &rules, QWidget *parent = nullptr);

    int kind() const { return m_kind; }
    CreateMode mode() const { return m_mode; }

    // The button of a kind (also hidden ones); nullptr for an unknown kind.
    QPushButton *kindButton(int kind) const { return m_buttons.value(kind); }
    QPushButton *autoWriteOffButton() const { return m_autoWriteOff; }

private:
    QWidget *page(const char *name, const QList<QPair<const char *, QList<int>>> &groups);
    QPushButton *makeButton(QWidget *parent, int kind);
    void choose(int kind, CreateMode mode);

    JournalRules m_rules;
    QTabWidget *m_pages = nullptr;
    QHash<int, QPushButton *> m_buttons;
    QPushButton *m_autoWriteOff = nullptr;
    int m_kind = -1;
    CreateMode m_mode = CreateMode::Empty;
};
