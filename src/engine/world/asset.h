#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/ref.h"

namespace vantora {

class Object;

/// Bad content. The text names the file, the place in it and the reason.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Shared data that components refer to: a mesh, texture, material, clip, sound, font or text.
///
/// A kind that content can name has the two members below; a `Ref` field to it is then set by its path.
///
///     /// Nothing if there is no such file. Throws `ContentError` if it is damaged.
///     static std::unique_ptr<Mesh> Load(const std::string& path);
///     static constexpr std::string_view kFolder = "models";
class Asset : public Referable {
 public:
  /// The path that it was loaded by, or the name that it was made with.
  const std::string& Path() const { return m_path; }
  /// The last piece of the path.
  std::string Name() const { return m_path.substr(m_path.rfind('/') + 1); }

 private:
  friend class Resources;
  friend class Lifecycle;

  std::string m_path;
};

/// A file of content/texts, as it stands.
class TextAsset : public Asset {
 public:
  static constexpr std::string_view kFolder = "texts";
  static std::unique_ptr<TextAsset> Load(const std::string& path);

  std::string text;
};

/// Baked content by path. A path has no extension and starts below the folder of its kind, so the picture
/// "_Gui/frame" is pictures/_Gui/frame.png. Each is loaded once and kept, except that those under the scene folder
/// belong to one scene and go with it.
class Resources {
 public:
  /// The folder of baked content.
  static void SetRoot(std::string folder);
  /// The baked content that a program of the build has beside its own folder: bin/../content.
  static std::string BesideProgram();
  static const std::string& Root();
  /// The full name of the file with the first of these extensions that exists; empty if none does, or if the path
  /// would leave the folder.
  static std::string Locate(std::string_view folder, std::string_view path,
                            std::initializer_list<std::string_view> extensions);
  /// Throws `ContentError` if it cannot be read.
  static std::string ReadFile(const std::string& file);

  /// None if there is no such asset.
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return static_cast<T*>(
        Fetch(typeid(T), path, [](const std::string& p) -> std::unique_ptr<Asset> { return T::Load(p); }));
  }
  /// The root of a template of content/templates; none if there is no such file.
  static Ref<Object> LoadTemplate(std::string_view path);

  /// Names the folder, such as "scenery/", below which each scene has its own assets; none by default.
  static void SetSceneFolder(std::string folder);
  /// Whether the asset of that path belongs to one scene.
  static bool IsOfScene(std::string_view path);
  /// Frees all that was loaded from under the scene folder. Replacing the scene does this.
  static void DropSceneAssets();

  /// An asset made at run time. It lives until it is given to `Destroy`.
  template <class T, class... Args>
  static Ref<T> Make(std::string name, Args&&... args) {
    return static_cast<T*>(Adopt(std::move(name), std::make_unique<T>(std::forward<Args>(args)...)));
  }

 private:
  friend class Lifecycle;
  using Loader = std::unique_ptr<Asset> (*)(const std::string&);

  static Asset* Fetch(const std::type_info& kind, std::string_view path, Loader load);
  static Asset* Adopt(std::string name, std::unique_ptr<Asset> asset);
  static std::unique_ptr<Asset> Disown(Asset& asset);
};

}  // namespace vantora
