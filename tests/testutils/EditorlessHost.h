#pragma once

#include "shell/TfrmMain.h"
#include "shell/WindowHost.h"

// The manager's main window as the host of the document windows, but the
// editors the commands ask for are not opened: tests read what was asked
// from DocumentDesk::editorRequested.
class EditorlessHost : public WindowHost
{
public:
    explicit EditorlessHost(TfrmMain &main) : m_main(main) {}

    QWidget *openChild(const QString &key, const std::function<QWidget *()> &create) override
    {
        return key.startsWith(QLatin1String("document:")) ? nullptr : m_main.openChild(key, create);
    }
    void setOpener(const QString &actionName, std::function<void()> opener) override
    {
        m_main.setOpener(actionName, std::move(opener));
    }
    void showStatus(const QString &message) override { m_main.showStatus(message); }
    QWidget *dialogParent() override { return &m_main; }

private:
    TfrmMain &m_main;
};
