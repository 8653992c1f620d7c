#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/widgetset.h"

// A widget set without windows. It answers error boxes as told and writes what the component
// layer asked of it into a log that outlives it: the peers it made, the tab order, the focus,
// each accessible description a peer was given, each announcement of the form's window, and each
// peer's destruction.
class TFakeWidgetSet : public TWidgetSet {
public:
    struct TLog {
        std::vector<std::string> Peers;
        std::vector<std::string> TabOrder;
        std::string FirstFocus;
        // "PaintBox1: text" for each description, in order.
        std::vector<std::string> Descriptions;
        std::vector<std::string> Announcements;
        std::vector<std::string> Destroyed;
        std::vector<std::string> Titles;
        std::vector<std::string> Texts;
        int Runs = 0;
        int Quits = 0;
    };

    explicit TFakeWidgetSet(std::shared_ptr<TLog> log = std::make_shared<TLog>()) : Log(std::move(log)) {}

    std::shared_ptr<TLog> Log;
    std::string Path = "/usr/bin/cantor-set";
    std::string Separators = "/";
    TErrorBoxAnswer Answer = TErrorBoxAnswer::Ok;
    // What the user does while the message loop runs.
    std::function<void()> DuringRun;
    // Where the form's window sends the user's actions.
    TEventDispatcher* Events = nullptr;

    std::string ExecutablePath() const override { return Path; }
    std::string_view PathSeparators() const override { return Separators; }
    void LoadApplicationIcon(const TResources&) override {}

    std::unique_ptr<TFormPeer> CreatePeer(TForm& form, TEventDispatcher& events) override {
        Events = &events;
        return std::make_unique<TFormPeerFake>(Named(form), Log);
    }
    std::unique_ptr<TPaintBoxPeer> CreatePeer(TPaintBox& paintBox, TFormPeer&) override {
        return std::make_unique<TPaintBoxPeerFake>(Named(paintBox), Log);
    }
    std::unique_ptr<TControlPeer> CreatePeer(TBitBtn& button, TFormPeer&) override {
        return std::make_unique<TLoggedPeer<TControlPeer>>(Named(button), Log);
    }
    std::unique_ptr<TEditPeer> CreatePeer(TEdit& edit, TFormPeer&) override {
        Named(edit);
        return std::make_unique<TEditPeerFake>(edit, Log);
    }
    std::unique_ptr<TControlPeer> CreatePeer(TLabel& label, TFormPeer&) override {
        return std::make_unique<TLoggedPeer<TControlPeer>>(Named(label), Log);
    }

    void Run(TFormPeer&) override {
        ++Log->Runs;
        if (DuringRun) DuringRun();
    }
    void Quit() override { ++Log->Quits; }
    TErrorBoxAnswer ShowErrorBox(const std::string& title, const std::string& text) override {
        Log->Titles.push_back(title);
        Log->Texts.push_back(text);
        return Answer;
    }

private:
    template <class TPeer>
    class TLoggedPeer : public TPeer {
    public:
        TLoggedPeer(std::string name, std::shared_ptr<TLog> log) : name_(std::move(name)), log_(std::move(log)) {}
        ~TLoggedPeer() override { log_->Destroyed.push_back(name_); }
        void SetAccessibleDescription(const std::string& text) override {
            log_->Descriptions.push_back(name_ + ": " + text);
        }

    protected:
        std::string name_;
        std::shared_ptr<TLog> log_;
    };

    class TFormPeerFake : public TLoggedPeer<TFormPeer> {
    public:
        using TLoggedPeer::TLoggedPeer;
        void SetTabOrder(std::span<TControl* const> tabOrder) override {
            for (const TControl* control : tabOrder) log_->TabOrder.push_back(control->Name);
        }
        void Show(TControl* firstFocus) override { log_->FirstFocus = firstFocus != nullptr ? firstFocus->Name : ""; }
        void Announce(const std::string& text) override { log_->Announcements.push_back(text); }
    };

    class TPaintBoxPeerFake : public TLoggedPeer<TPaintBoxPeer> {
    public:
        using TLoggedPeer::TLoggedPeer;
        void Invalidate() override {}
    };

    // Holds the field's text as a native field would, starting with the control's.
    class TEditPeerFake : public TLoggedPeer<TEditPeer> {
    public:
        TEditPeerFake(const TEdit& edit, std::shared_ptr<TLog> log)
            : TLoggedPeer(edit.Name, std::move(log)), text_(edit.Text()) {}
        std::string GetText() const override { return text_; }
        void SetText(const std::string& text) override { text_ = text; }

    private:
        std::string text_;
    };

    std::string Named(const TControl& control) {
        Log->Peers.push_back(control.Name);
        return control.Name;
    }
};
