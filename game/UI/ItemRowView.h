#pragma once
// What the views over one part of a list window share (a collection row, a calendar day, the
// collection's details panel): the object they drive, the record it shows, showing and hiding it with
// its record, finding its controls by path under it (a missing one is logged with the view's name)
// and binding its buttons.
#include <functional>
#include <string_view>

#include "UI/Util.h"
#include "UI/Windows/WindowControls.h"
#include "engine/GameObject.h"
#include "engine/UI.h"

template <typename Info>
class ItemRowView {
public:
    virtual ~ItemRowView() = default;
    ItemRowView(const ItemRowView&) = delete;
    ItemRowView& operator=(const ItemRowView&) = delete;

    // Shows the record: remembers it, shows the object and refreshes it (nothing shows for none).
    void SetData(Info* shown) {
        info = shown;
        if (!row || !shown) return;
        row->SetActive(true);
        Refresh();
    }
    // Forgets the record and hides the object.
    void ClearData() {
        info = nullptr;
        Hide();
    }
    void Hide() {
        if (row) row->SetActive(false);
    }
    bool IsShown() const { return row && row->activeSelf(); }
    // Brings the controls up to the record's state; nothing without a record.
    virtual void Refresh() = 0;

    engine::GameObject* row;
    Info* info = nullptr;

protected:
    ItemRowView(engine::GameObject* object, std::string_view name) : row(object), name_(name) {}

    template <typename T>
    T* Find(const char* path) const {
        return row ? windowctl::Control<T>(*row, path, name_) : nullptr;
    }
    // The button at the path, running fn on each tap.
    engine::Button* FindButton(const char* path, std::function<void()> fn) const {
        engine::Button* b = Find<engine::Button>(path);
        windowctl::Bind(b, std::move(fn));
        return b;
    }
    // Shows the control's object (and the objects above it) or hides it.
    static void ShowIf(engine::Component* c, bool on) {
        if (c) Util::SetExpandActive(&c->gameObject(), on);
    }

private:
    std::string_view name_;
};
