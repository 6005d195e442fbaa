#pragma once
// The aspect-ratio class of the screen: the longer side over the shorter, tested against
// exclusive bounds in single precision. At most one class matches; none means the default layout.
namespace engine {
struct Device;
}

namespace game {

class GetAspect {
 public:
  GetAspect(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {}
  explicit GetAspect(const engine::Device& device);

  // Longer side / shorter side; 0 when either side is 0 or less.
  float KeisanAspectHi() const;
  bool CheckAspect34() const;    // 1.30 < r < 1.35
  bool CheckAspect4159() const;  // 1.43 < r < 1.44
  bool CheckAspect23() const;    // 1.49 < r < 1.53
  bool CheckAspect919() const;   // 2.16 < r < 2.17
  bool CheckAspect12() const;    // r == 2.0

 private:
  int width_;
  int height_;
};

}  // namespace game
