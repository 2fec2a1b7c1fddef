#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

// Small components that work on the label of their own object.
namespace rilobix {

class Label;

// Draws a line under a range of characters of the first line.
class Underline : public Component {
 public:
  int underlineStart = 0;
  int underlineEnd = 0;

  static void describe(Type<Underline>& type);

 private:
  void on_start() override;
  void on_frame() override;

  Ref<Label> label_;
  Ref<Object> line_;
};

class TextAlignment : public Component {
 public:
  void AlignmentLeft();
  void AlignmentCenter();

  static void describe(Type<TextAlignment>& type);
};

// Collects what another label says, a line at a time.
class CopyText : public Component {
 public:
  void AddText();
  // Only until the next frame, which shows AllText again.
  void ClearText();

  Ref<Label> Input;
  std::string AllText;

  static void describe(Type<CopyText>& type);

 private:
  void on_frame() override;
};

// Text layout joins and orders Arabic itself, so this only drops the vowel marks and changes the digits.
std::string shape_arabic(std::string_view arabic, bool keep_diacritics, bool eastern_digits);

// Applies shape_arabic at the start.
class FixArabicText : public Component {
 public:
  bool tashkeel = true;
  bool hinduNumbers = true;

  static void describe(Type<FixArabicText>& type);

 private:
  void on_start() override;
};

}  // namespace rilobix
