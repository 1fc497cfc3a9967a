package org.unread.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which runs the game's SDL_main on a thread of its own and passes
 * it the pause and resume of the app as SDL events. It loads SDL first, then the game's library
 * (libunread.so), whose SDL_main it calls; it gives no arguments, so the game starts with its
 * defaults: the assets of this package, the saves in the app's private files folder.
 */
public class UnreadActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "unread"};
    }
}
