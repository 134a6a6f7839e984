#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's tooltip window. The framework's shows a tip only while the process counts as the
    one in front, which on Linux means one of its windows has had the keyboard focus: inside a
    host's window no tip showed until the user clicked into the editor. This one shows a tip on
    hover alone; a held mouse button still hides it, as before.
*/
class HoverTooltipWindow : public juce::TooltipWindow
{
public:
    using juce::TooltipWindow::TooltipWindow;

    juce::String getTipFor (juce::Component&) override;
};
