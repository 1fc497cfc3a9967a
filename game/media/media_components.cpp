/*
 * Ties the media component classes to the names by which scene and template files refer to them.
 * Each class gets one chain that lists the fields data may set and the methods it may call. The
 * strings are separate from the C++ names: renaming a member leaves the files working, while
 * changing a string breaks every file that uses it. Members the code fills in for itself are left
 * out of the chains.
 */
#include "game/media/media_components.h"

#include "engine/data/component_registry.h"
#include "game/media/audio_message.h"
#include "game/media/background_manager.h"
#include "game/media/collected_image.h"
#include "game/media/enlarge_image.h"
#include "game/media/gallery_image_script.h"
#include "game/media/gallery_manager.h"
#include "game/media/image_display_manager.h"
#include "game/media/image_message.h"
#include "game/media/selected_image_script.h"
#include "game/media/voice_transcript.h"

namespace game {

// A new field or method is not picked up by itself; it needs its own entry in the chain of its
// class.
void RegisterMediaComponents(engine::ComponentRegistry& registry) {
  // The collected pictures, their names, the new-picture counter and the save record are not
  // listed, because the manager maintains them itself. ReloadFromSaves is absent as well; it is
  // handed to SaveDataOwners in code.
  registry.Register<GalleryManager>("GalleryManager")
      .Field("collectionCountText", &GalleryManager::collectionCountText)
      .Field("stillToFindText", &GalleryManager::stillToFindText)
      .Field("imageCollectedObject", &GalleryManager::imageCollectedObject)
      .Field("imageTemplate", &GalleryManager::imageTemplate)
      .Field("galleryCarouselParent", &GalleryManager::galleryCarouselParent)
      .Field("galleryNotification", &GalleryManager::galleryNotification)
      .Field("emptyGalleryNotice", &GalleryManager::emptyGalleryNotice)
      .Field("DevMode", &GalleryManager::DevMode)
      .Method("AddImageToGallery", &GalleryManager::AddImageToGallery)
      .Method("VisitGallery", &GalleryManager::VisitGallery)
      .Method("ClearGallery", &GalleryManager::ClearGallery);

  // Show has no entry: it takes a transcript and a clip key, which come from code. ShowAll needs
  // no arguments.
  registry.Register<VoiceTranscript>("VoiceTranscript")
      .Field("transcriptText", &VoiceTranscript::transcriptText)
      .Field("showAllButton", &VoiceTranscript::showAllButton)
      .Field("wrapWidth", &VoiceTranscript::wrapWidth)
      .Field("collapsedLines", &VoiceTranscript::collapsedLines)
      .Method("ShowAll", &VoiceTranscript::ShowAll);

  // Exposes a single method and no fields, so there is nothing to set in a scene.
  registry.Register<CollectedImage>("CollectedImage")
      .Method("DisableImageCollectedObject", &CollectedImage::DisableImageCollectedObject);

  // The button and the viewer are left out, since the component finds both when it first becomes
  // active.
  registry.Register<GalleryImageScript>("GalleryImageScript")
      .Field("imageSprite", &GalleryImageScript::imageSprite)
      .Method("SetImage", &GalleryImageScript::SetImage);

  // OnPanelTapped is missing here because OnStart connects it to the swipe area directly; the two
  // stepping methods are connected there and also offered to scenes.
  registry.Register<ImageDisplayManager>("ImageDisplayManager")
      .Field("selectedImageObject", &ImageDisplayManager::selectedImageObject)
      .Field("backButton", &ImageDisplayManager::backButton)
      .Field("displayImage", &ImageDisplayManager::displayImage)
      .Field("swipeArea", &ImageDisplayManager::swipeArea)
      .Field("positionText", &ImageDisplayManager::positionText)
      .Method("ShowSelectedImage", &ImageDisplayManager::ShowSelectedImage)
      .Method("HideSelectedImage", &ImageDisplayManager::HideSelectedImage)
      .Method("ShowNextImage", &ImageDisplayManager::ShowNextImage)
      .Method("ShowPreviousImage", &ImageDisplayManager::ShowPreviousImage);

  // The event's name appears twice, as a field and in the Raises entry after ChangeBackground, so
  // a rename has to change both strings.
  registry.Register<SelectedImageScript>("SelectedImageScript")
      .Field("selectedImage", &SelectedImageScript::selectedImage)
      .Field("changeBackgroundButton", &SelectedImageScript::changeBackgroundButton)
      .Field("onBackgroundChanged", &SelectedImageScript::onBackgroundChanged)
      .Method("ChangeBackground", &SelectedImageScript::ChangeBackground)
      .Raises("onBackgroundChanged")
      .Method("SetSelectedImage", &SelectedImageScript::SetSelectedImage);

  // The default picture is a field, so it is chosen in the scene rather than in code.
  registry.Register<BackgroundManager>("BackgroundManager")
      .Field("backgroundImage", &BackgroundManager::backgroundImage)
      .Field("defaultBackgroundSprite", &BackgroundManager::defaultBackgroundSprite)
      .Method("SetBackgroundImage", &BackgroundManager::SetBackgroundImage)
      .Method("ResetBackgroundToDefault", &BackgroundManager::ResetBackgroundToDefault);

  registry.Register<AudioMessage>("AudioMessage")
      .Field("audioClip", &AudioMessage::audioClip)
      .Field("playPauseButton", &AudioMessage::playPauseButton)
      .Field("playPauseImage", &AudioMessage::playPauseImage)
      .Field("waveformImage", &AudioMessage::waveformImage)
      .Field("playSprite", &AudioMessage::playSprite)
      .Field("pauseSprite", &AudioMessage::pauseSprite)
      .Method("StopPlayback", &AudioMessage::StopPlayback)
      .Method("OnPlayPauseButtonClick", &AudioMessage::OnPlayPauseButtonClick);

  // Only the size limits can be set; without them the class defaults of 240 x 284 apply. Button
  // and overlay are looked up on creation.
  registry.Register<ImageMessage>("ImageMessage")
      .Field("maxWidth", &ImageMessage::maxWidth)
      .Field("maxHeight", &ImageMessage::maxHeight);

  // Closing has no entry: the hiding method is private and is reached through the exit button, a
  // tap outside the picture or disabling.
  registry.Register<EnlargeImage>("EnlargeImage")
      .Field("enlargedImageParent", &EnlargeImage::enlargedImageParent)
      .Field("picture", &EnlargeImage::picture)
      .Field("exitButton", &EnlargeImage::exitButton)
      .Field("tapArea", &EnlargeImage::tapArea)
      .Method("ShowEnlargedImage", &EnlargeImage::ShowEnlargedImage);
}

}  // namespace game
