// Replaced by the layer's first sources.
