// The pictures screen images show (UIImage::picture), registered with the engine's PictureAtlas at
// start (RegisterArt), which paints each when it is first asked for: white shapes, shaded in
// greys, that the image's colour tints. Two kinds:
//   icons     "gear", "home", "restart", "play", "next", "close", "undo", "hint": a white sign
//             drawn on a button face in the image's colour (the face takes the image's corner radius);
//   pictures  "coin", "meeple", "glow", "emoji_happy", "emoji_cool", "emoji_love", "emoji_wow",
//             "emoji_laugh", "hand": the picture itself, tinted (a white tint keeps its own colours).
// "scoreBoard" is no bitmap: it is registered as a framed panel. Unknown names draw a plain panel.
#pragma once

class Pictures {
 public:
  // Registers every picture, and the framed panel, with the engine's atlas.
  static void Register();
};
