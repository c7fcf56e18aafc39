#pragma once

#include "DefaultsPush.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;

// "Дополнительные действия": the subgroups or records a group's defaults go
// into, shown before "Изменить" writes them (after a question).
class TfrmChangeDefaults : public QDialog
{
    Q_OBJECT
public:
    enum class Target { Groups, Records };
    TfrmChangeDefaults(const DefaultsPush &push, Target target, const DataSet &defaults, int group, const QString &groupName,
                       QWidget *parent = nullptr);

    void accept() override;
    int changed() const { return m_changed; }

private:
    void fill();

    const DefaultsPush &m_push;
    Target m_target;
    const DataSet &m_defaults;
    int m_group;
    int m_changed = 0;
    QCheckBox *m_nested;
    QListWidget *m_list;
    QLabel *m_total;
};

// The two dialogs under the names the books know them by.
class TfrmChangeGroupDef : public TfrmChangeDefaults
{
    Q_OBJECT
public:
    TfrmChangeGroupDef(const DefaultsPush &push, const DataSet &defaults, int group, const QString &groupName, QWidget *parent = nullptr)
        : TfrmChangeDefaults(push, Target::Groups, defaults, group, groupName, parent) {}
};

class TfrmChangeItems : public TfrmChangeDefaults
{
    Q_OBJECT
public:
    TfrmChangeItems(const DefaultsPush &push, const DataSet &defaults, int group, const QString &groupName, QWidget *parent = nullptr)
        : TfrmChangeDefaults(push, Target::Records, defaults, group, groupName, parent) {}
};
