/*
 * Holds the editor tests' shared helpers: a synthetic left click, waits on the message loop, PNG
 * snapshots saved next to the test executable, a search of desktop windows for an open pop-up
 * menu, and a scoped swap of the desktop's display list. waitForMenuWindow polls
 * findOpenMenuWindow while running the loop in short slices.
 */
#include "EditorTestHelpers.h"

#include <typeinfo>

namespace EditorTestHelpers
{
    void click (juce::Component& component)
    {
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        auto source = juce::Desktop::getInstance().getMainMouseSource();

        const juce::MouseEvent press (source, centre, juce::ModifierKeys::leftButtonModifier,
                                      juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                      juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                      juce::MouseInputSource::defaultTiltY, &component, &component, now, centre, now, 1, false);
        // The release is the press moved to the same centre, so it carries the same button flags
        // and time.
        const auto release = press.withNewPosition (centre);

        // The handlers are called directly, not routed through the desktop's event dispatch, so
        // only this component sees the click.
        component.mouseEnter (press);
        component.mouseDown (press);
        component.mouseUp (release);
    }

    void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    juce::File writeSnapshot (const juce::Image& image, const juce::String& fileName)
    {
        // Snapshots go in a snapshots folder next to the running executable; createDirectory
        // succeeds when the folder already exists.
        const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                                .getParentDirectory()
                                .getChildFile ("snapshots");
        folder.createDirectory();

        const auto file = folder.getChildFile (fileName);
        // The old file is deleted first, because a JUCE file output stream writes at the end of an
        // existing file instead of replacing it.
        file.deleteFile();

        // If the stream cannot be opened nothing is written, and callers see that through
        // existsAsFile on the returned file.
        if (auto stream = file.createOutputStream())
            juce::PNGImageFormat().writeImageToStream (image, *stream);

        return file;
    }

    juce::Component* findOpenMenuWindow()
    {
        auto& desktop = juce::Desktop::getInstance();

        // Walks the desktop windows from last to first, skipping hidden ones and resizable
        // windows, and matches on the runtime type name. The match relies on the compiler's
        // type-name text containing MenuWindow.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i))
                if (c->isVisible() && dynamic_cast<juce::ResizableWindow*> (c) == nullptr
                    && juce::String (typeid (*c).name()).contains ("MenuWindow"))
                    return c;

        return nullptr;
    }

    juce::Component* waitForMenuWindow (int milliseconds)
    {
        // Each miss runs the loop for 5 ms, and one last look after the deadline catches a menu
        // that appeared in the final slice.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

        while (juce::Time::getMillisecondCounter() < end)
        {
            if (auto* menu = findOpenMenuWindow())
                return menu;

            runMessageLoop (5);
        }

        return findOpenMenuWindow();
    }

    juce::String downArrowSuffix()
    {
        return juce::String::fromUTF8 ("  \xe2\x96\xbe");
    }

    // The desktop hands out its display list as const; it is its own list, changed in place only
    // while a test runs and given back as it was.
    static juce::Displays& desktopDisplays()
    {
        return const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    }

    // The real display list is copied into realDisplays before being replaced, and the destructor
    // puts that copy back.
    ScopedUsableArea::ScopedUsableArea (juce::Rectangle<int> userArea)
        : realDisplays (desktopDisplays().displays)
    {
        juce::Displays::Display display {};
        display.isMain = true;
        // The total area keeps the usable area's top and ends 40 pixels below its bottom; for an
        // area at y 0 that is 728 high, it is 768 high.
        display.totalArea = userArea.withHeight (userArea.getBottom() + 40);
        display.userArea = userArea;
        display.scale = 1.0;
        display.dpi = 96.0;
        desktopDisplays().displays = { display };
    }

    ScopedUsableArea::~ScopedUsableArea()
    {
        // Until this runs, every display query in the process sees the single made-up display.
        desktopDisplays().displays = realDisplays;
    }
} // namespace EditorTestHelpers
