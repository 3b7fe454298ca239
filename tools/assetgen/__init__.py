"""Generator of the game's whole asset tree: pictures, fonts, sounds, music and descriptions."""
