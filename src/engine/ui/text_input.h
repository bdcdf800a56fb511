// A field of one line. A tap gives it the keyboard, and a drag selects.
#pragma once

#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace vx::ui {

class text_input : public chained<text_input> {
public:
    explicit text_input(std::string name, std::string placeholder = {});

    // Setting it does not call `on_change`; only the player does.
    text_input& text(std::string_view to);
    std::string text() const { return encode_utf8(letters); }
    std::string plain_text() const override;

    // In letters.
    text_input& max_length(std::size_t to) { return limit = to, *this; }
    // Takes only digits and the characters of `also`; Persian digits are typed as 0 to 9.
    text_input& numeric(std::string also = {}) { return extra_digits = std::move(also), *this; }

    void focus();
    bool focused() const;
    void type(std::string_view typed);
    void press(key pressed_key);

    std::function<void(const std::string&)> on_change;
    // The enter key.
    std::function<void(const std::string&)> on_submit;

private:
    bool takes_drags() const override { return true; }
    void tapped(const pointer& finger) override;
    void dragged(const pointer& finger) override;
    void draw(draw_list& out) const override;

    text_line shown_line() const;
    // On the screen, with the line slid so that the caret is in view.
    std::vector<float> caret_places() const;
    float left_end(const text_line& line) const;
    std::size_t index_at(float x) const;
    void replace_selection(std::u32string_view with);
    void move_caret(std::size_t to) { caret = mark = std::min(to, letters.size()); }

    std::u32string letters;
    std::string hint;
    // The selection lies between these two.
    std::size_t caret = 0, mark = 0;
    std::size_t limit = 1000;
    std::optional<std::string> extra_digits;
    mutable float slide = 0;
};

} // namespace vx::ui
