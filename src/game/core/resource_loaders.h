#pragma once

#include "engine/world/component.h"

namespace vantora {

class Material;
class TextAsset;

/// Gives its object's sound source a clip only when that is needed.
class LoadResourceAudioClip : public Component {
 public:
  static void Describe(Type<LoadResourceAudioClip>& type);

  std::string audio_clip_filename;  ///< A sound's path.
  bool load_on_awake = false;

  void LoadAudioClip();

  void OnCreate() override;
};

/// Gives its object's texture widget the picture that suits the screen's orientation.
class LoadResourceGuiTexture : public Component {
 public:
  static void Describe(Type<LoadResourceGuiTexture>& type);

  std::string texture_filename;  ///< A picture of "_Gui" or "_GuiWide".

  void OnCreate() override;
};

/// Notes which raw pictures go with which materials. Nothing reads it.
class LoadResourceTexture : public Component {
 public:
  struct TextureMaterialInfo {
    static void Describe(Type<TextureMaterialInfo>& type);
    Ref<Material> material;
    Ref<TextAsset> texture_bytes;
    bool alpha = false;
  };

  static void Describe(Type<LoadResourceTexture>& type);

  std::vector<TextureMaterialInfo> texture_material_info;
};

/// Holds its object before the camera for a few frames, so that its textures are ready when it is really needed.
class TexturePreload : public Component {
 public:
  void OnFrame() override;

 private:
  int m_frame_cnt = 0;
};

}  // namespace vantora
