#pragma once

#include <string>

#include "engine/ui/canvas.h"
#include "plix/ui/base/ui_popup.h"
#include "plix/ui/share/share_stage.h"

namespace Plix {

/// Hands the won picture to the device's share sheet: as an image of the cleared level, or as a video in which the
/// items vanish in the order in which they were found.
class PopupShare : public UIPopup {
public:
    ShareStage stage;
    Ref<CanvasGroup> videoProgressHolder;
    VanishTimeline timeline;
    int width = 824;
    int height = 1200;

    void ShareImage();
    /// Blocks all buttons until the sheet shows, or the video has failed.
    void ShareVideo();

protected:
    void EarlyInit() override { SetPopupIdentity(PopupName::Share, CanvasName::BackgroundClosable); }
    void OnOpenStart() override;

private:
    Sequence MakeImage();
    Sequence MakeVideo();
    /// Gives the video's path, or "".
    Task<std::string> RecordVideo();
    /// However it has ended.
    void EndVideo();
    void ShowSheet(const std::string& path, bool isVideo) const;

    std::string _infoText;
    SequenceHandle _imageSequence;
    SequenceHandle _videoSequence;
    Tween _safetyTimeOut;
};

/// Opens the popup, and wears the platform's own share icon.
class ButtonShare : public NamedButton<ButtonName::Share> {
public:
    Ref<SceneObject> androidIcon;
    Ref<SceneObject> iosIcon;

    void EarlyInit() override;
    void OnClick() override;
};

class ButtonShareImage : public NamedButton<ButtonName::ShareImage> {
public:
    void OnClick() override;
};

class ButtonShareVideo : public NamedButton<ButtonName::ShareVideo> {
public:
    void OnClick() override;
};

}  // namespace Plix
