"""Builds the sample characters, their motions and the scenery as glTF. Metres, y up, faces towards +z."""
