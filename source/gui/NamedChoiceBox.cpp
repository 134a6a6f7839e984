/*
 * Gives the drop-down a screen-reader handler with the combo box role: press and show-menu both
 * open the popup, the value is the box's displayed text and read-only, help is the tooltip, and
 * the state reports expanded while the popup is open and collapsed otherwise.
 */
#include "NamedChoiceBox.h"

namespace
{
    class ChoiceValue : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit ChoiceValue (juce::ComboBox& b)
            : box (b) {}

        bool isReadOnly() const override { return true; }
        juce::String getCurrentValueAsString() const override { return box.getText(); }
        // Ignored: the choice changes only through the popup, which is why isReadOnly answers
        // true.
        void setValueAsString (const juce::String&) override {}

    private:
        juce::ComboBox& box;
    };

    class ChoiceBoxHandler : public juce::AccessibilityHandler
    {
    public:
        explicit ChoiceBoxHandler (juce::ComboBox& b)
            : AccessibilityHandler (b, juce::AccessibilityRole::comboBox,
                                    juce::AccessibilityActions()
                                        .addAction (juce::AccessibilityActionType::press, [&b] { b.showPopup(); })
                                        .addAction (juce::AccessibilityActionType::showMenu, [&b] { b.showPopup(); }),
                                    { std::make_unique<ChoiceValue> (b) })
            , box (b)
        {
        }

        juce::AccessibleState getCurrentState() const override
        {
            const auto state = AccessibilityHandler::getCurrentState().withExpandable();
            return box.isPopupActive() ? state.withExpanded() : state.withCollapsed();
        }

        juce::String getHelp() const override { return box.getTooltip(); }

    private:
        juce::ComboBox& box;
    };
} // namespace

// A new handler each call, bound to this box by reference, so it reads the live text and popup
// state.
std::unique_ptr<juce::AccessibilityHandler> NamedChoiceBox::createAccessibilityHandler()
{
    return std::make_unique<ChoiceBoxHandler> (*this);
}
