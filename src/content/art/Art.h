// The game's art made in code: its models, pictures and poses, handed to the engine's registries
// once at start, before anything is drawn.
#pragma once

// Registers everything; calling it again does nothing.
void RegisterArt();
