// A host activity that implements none of the game's methods: a channel build
// without adverts or services.
public class BareHost {
}
