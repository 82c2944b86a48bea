#pragma once
// A material: how its object's sprite is textured. Its main texture ("_MainTex")
// has an offset in texture widths and heights; a sprite whose object has an
// enabled material is drawn wrapped around by that offset (a scrolling background).
// Materials with the same name in one world are one material: an offset set
// on any of them is read from all of them.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class Material : public Part {
  public:
    static constexpr std::string_view mainTexture = "_MainTex";

    std::string name;  // empty: a material of its own

    // The offset of a texture property; (0, 0) until set.
    Vec2 textureOffset(std::string_view property) const;
    void setTextureOffset(std::string_view property, Vec2 offset);

    std::string_view kindName() const override { return "Material"; }
    static void describe(TypeBuilder<Material>& t);

  private:
    struct Shared {
        std::map<std::string, Vec2, std::less<>> offsets;
    };
    Shared& shared() const;
    mutable std::shared_ptr<Shared> shared_;  // found or made on first use
};

}  // namespace eng
